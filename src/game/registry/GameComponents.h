#pragma once

namespace lamplight {

// Adds every component type the scene files may name, from every library, to the
// type registry. The program and the whole-game benchmarks call it once.
void registerAllComponents();

}  // namespace lamplight
