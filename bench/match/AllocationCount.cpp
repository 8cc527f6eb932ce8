/*
 * Replaces the program's global operator new and delete to count allocations and track the bytes
 * held and their peak. Each form of new goes through allocate or allocateAligned and then counted,
 * and each delete through release, so additions and subtractions match. Bullet gets its own malloc
 * hook, which feeds a separate count and leaves the byte totals alone.
 */
#include "AllocationCount.h"

#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so they are ready even when another static initializer allocates first.
// Relaxed order is enough because no other data is published through them.
std::atomic<uint64_t> allocations{0};
std::atomic<int64_t> held{0}, peakHeld{0};
std::atomic<uint64_t> bulletAllocations{0};

void* bulletAllocate(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

// Before main, so Bullet's first allocation is already counted.
const bool bulletCounted = [] {
  // Bullet's blocks come from plain malloc, so plain free must be their partner, not release.
  btAlignedAllocSetCustom(bulletAllocate, std::free);
  return true;
}();

void* counted(void* p) {
  // fetch_add returns the total before the addition, so the size is added again: 100 held plus a
  // 24-byte block gives 124.
  const int64_t now = held.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
                      static_cast<int64_t>(malloc_usable_size(p));
  if (now > peakHeld.load(std::memory_order_relaxed)) peakHeld.store(now, std::memory_order_relaxed);
  return p;
}

void release(void* p) {
  if (!p) return;
  // The size must be read before the block is freed. It is the same usable size that counted
  // added.
  held.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // A request for zero bytes must still yield a non-null pointer, which malloc(0) does not
  // promise.
  if (void* p = std::malloc(size ? size : 1)) return counted(p);
  throw std::bad_alloc();
}

// Rounds up to whole alignments: 100 bytes at 64 become (100 + 63) / 64 * 64 = 128.
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return counted(p);
  throw std::bad_alloc();
}

}  // namespace

namespace lamplight::bench {

uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t bulletAllocationCount() { return bulletAllocations.load(std::memory_order_relaxed); }
int64_t heapBytes() { return held.load(std::memory_order_relaxed); }
int64_t peakHeapBytes() { return peakHeld.load(std::memory_order_relaxed); }
// Restarts the peak from what is held now, not from zero.
void resetPeakHeapBytes() { peakHeld.store(heapBytes(), std::memory_order_relaxed); }

}  // namespace lamplight::bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// Every form can share release: free also takes aligned_alloc blocks, and the size comes from the
// allocator, not the argument.
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
