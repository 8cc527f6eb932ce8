#include "platform/physics/detail/TriggerPairs.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/ShapeTests.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <bit>

namespace lamplight::detail {
namespace {

constexpr size_t kMinCapacity = 64;

bool gone(const ColliderState& c) { return !c.inWorld() || c.owner.object().destroying(); }

bool gone(const Ref<Collider>& c) { return !c || c->object().destroying(); }

ShapePose poseOf(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  ShapePose pose;
  pose.origin = toGlm(t.getOrigin());
  for (int axis = 0; axis < 3; ++axis) pose.basis[axis] = toGlm(m.getColumn(axis));
  return pose;
}

size_t slotOf(uint64_t low, uint64_t high, size_t capacity) {
  uint64_t h = low * 0x9E3779B97F4A7C15ull ^ (high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return static_cast<size_t>(h) & (capacity - 1);
}

}  // namespace

bool TriggerPairs::stillSinceLastLook(ColliderState& c) const {
  if (c.lookedAt != look_) {
    c.stillSinceLook = c.lookedAt + 1 == look_ && c.moves == c.lookedMoves;
    c.lookedMoves = c.moves;
    c.lookedAt = look_;
  }
  return c.stillSinceLook;
}

TriggerPairs::Entry& TriggerPairs::entryFor(uint64_t low, uint64_t high) {
  for (size_t slot = slotOf(low, high, table_.size());; slot = (slot + 1) & (table_.size() - 1)) {
    Entry& e = table_[slot];
    if (e.low == low && e.high == high) return e;
    if (e.low == 0) {
      e.low = low;
      e.high = high;
      e.look = 0;
      e.touching = false;
      ++used_;
      return e;
    }
  }
}

// Keeps the pairs the last look saw, in a table of `capacity` slots; the spare table
// is reused, so a steady match allocates nothing here.
void TriggerPairs::rebuildTable(size_t capacity) {
  spare_.assign(capacity, Entry{});
  used_ = 0;
  touching_.clear();
  for (const Entry& e : table_) {
    if (e.low == 0 || e.look != look_) continue;
    size_t slot = slotOf(e.low, e.high, capacity);
    while (spare_[slot].low != 0) slot = (slot + 1) & (capacity - 1);
    spare_[slot] = e;
    ++used_;
    if (e.touching) touching_.push_back(static_cast<uint32_t>(slot));
  }
  table_.swap(spare_);
}

const std::vector<TriggerEvent>& TriggerPairs::update(btCollisionWorld& world) {
  btBroadphasePairArray& candidates = world.getPairCache()->getOverlappingPairArray();
  const size_t incoming = static_cast<size_t>(candidates.size());
  // Room for every pair this look may add at a load of at most a half.
  if (2 * (used_ + incoming) > table_.size()) {
    size_t live = 0;
    for (const Entry& e : table_) live += e.low != 0 && e.look == look_;
    rebuildTable(std::max(kMinCapacity, std::bit_ceil(4 * (live + incoming))));
  }
  ++look_;
  touchingNow_.clear();
  changes_.clear();
  for (size_t i = 0; i < incoming; ++i) {
    const btBroadphaseProxy* p0 = candidates[static_cast<int>(i)].m_pProxy0;
    const btBroadphaseProxy* p1 = candidates[static_cast<int>(i)].m_pProxy1;
    const int groups = p0->m_collisionFilterGroup | p1->m_collisionFilterGroup;
    if (!(groups & kTriggerGroups) || (groups & kBodyGroups)) continue;
    ColliderState* c0 = colliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    ColliderState* c1 = colliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // One side must move with a body, and not the same body as the other.
    if (c0->body == c1->body || gone(*c0) || gone(*c1)) continue;
    if (!c0->trigger) std::swap(c0, c1);
    const uint64_t low = std::min(c0->serial, c1->serial), high = std::max(c0->serial, c1->serial);
    Entry& e = entryFor(low, high);
    const bool seenLastLook = e.look + 1 == look_;
    const bool was = seenLastLook && e.touching;
    // Both sides are looked at (so checked for movement) before an answer is reused.
    const bool still0 = stillSinceLastLook(*c0), still1 = stillSinceLastLook(*c1);
    const bool now = still0 && still1 && seenLastLook
                         ? e.touching
                         : shapesOverlap(c0->built, poseOf(c0->object.getWorldTransform()), c1->built,
                                         poseOf(c1->object.getWorldTransform()));
    e.look = look_;
    e.touching = now;
    e.trigger = c0->owner;
    e.other = c1->owner;
    if (now) touchingNow_.push_back(static_cast<uint32_t>(&e - table_.data()));
    if (now != was) changes_.push_back({{now, e.trigger, e.other}, low, high});
  }
  // Touching pairs the broadphase no longer offers, or whose side is on its way out
  // (which reports nothing).
  for (uint32_t slot : touching_) {
    const Entry& e = table_[slot];
    if (e.look == look_) continue;
    if (!gone(e.trigger) && !gone(e.other)) changes_.push_back({{false, e.trigger, e.other}, e.low, e.high});
  }
  touching_.swap(touchingNow_);
  publishChanges();
  return events_;
}

void TriggerPairs::publishChanges() {
  std::sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) {
    if (a.event.enter != b.event.enter) return !a.event.enter;
    return a.low != b.low ? a.low < b.low : a.high < b.high;
  });
  events_.clear();
  for (const Change& change : changes_) events_.push_back(change.event);
}

void TriggerPairs::forget(const ColliderState& collider) {
  // The key stays, so probes past it still find their pairs; the pair starts afresh.
  for (Entry& e : table_)
    if (e.low == collider.serial || e.high == collider.serial) {
      e.look = 0;
      e.touching = false;
    }
  std::erase_if(touching_, [&](uint32_t slot) { return table_[slot].look == 0; });
}

}  // namespace lamplight::detail
