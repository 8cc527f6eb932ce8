#pragma once

namespace lamplight::match {

// The saved role numbers (Preferences::GameState). Any other saved value is kept as
// it is and makes the role-dependent steps of a match do nothing.
inline constexpr int kHiderRole = 0;
inline constexpr int kSeekerRole = 1;

}  // namespace lamplight::match
