#pragma once

#include <cstdint>

namespace lamplight::bench {

// Heap allocations made through operator new since the program started, by every
// thread. Bullet and Recast allocate through malloc and are not counted, so this
// measures the game's and the engine layer's own allocations.
uint64_t allocationCount();

}  // namespace lamplight::bench
