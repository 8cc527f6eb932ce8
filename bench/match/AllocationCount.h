#pragma once

#include <cstdint>

namespace lamplight::bench {

// Heap allocations made through operator new since the program started, by every
// thread. Bullet and Recast allocate through malloc and are not counted, so this
// measures the game's and the engine layer's own allocations.
uint64_t allocationCount();

// Bytes held through operator new now, and the most held at once since the last
// resetPeakHeapBytes(): the game's and engine layer's own heap, as the allocator
// sized each block.
int64_t heapBytes();
// Bullet's own allocations (btAlignedAlloc, which bypasses operator new), counted
// apart from the ones above.
uint64_t bulletAllocationCount();
int64_t peakHeapBytes();
void resetPeakHeapBytes();

}  // namespace lamplight::bench
