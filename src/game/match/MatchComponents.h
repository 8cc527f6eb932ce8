#pragma once

namespace lamplight {

// Adds the match flow's component types to TypeRegistry::global().
void registerMatchComponents();

}  // namespace lamplight
