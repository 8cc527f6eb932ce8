#pragma once

namespace lamplight {

// Adds the level library's component types to the type registry.
void registerLevelsComponents();

}  // namespace lamplight
