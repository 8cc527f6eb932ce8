#pragma once

namespace lamplight::match {

// The number of each power-up as GameManager.SpendOnBonus takes it.
inline constexpr int kFreeze = 0;
inline constexpr int kDrone = 1;
inline constexpr int kStealth = 2;

}  // namespace lamplight::match
