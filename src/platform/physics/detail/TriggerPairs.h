#pragma once

#include "platform/core/Handle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionWorld;

namespace lamplight {
class Collider;
}

namespace lamplight::detail {

struct ColliderState;

// A trigger pair that began (enter) or stopped (exit) overlapping. `trigger` is a
// trigger side; `other` may be one too.
struct TriggerEvent {
  bool enter = true;
  Ref<Collider> trigger;
  Ref<Collider> other;
};

// The trigger pairs overlapping at the last look, and the changes between looks.
class TriggerPairs {
 public:
  // Checks every candidate pair from the broadphase (whose pairs must be current)
  // with an exact shape test, reusing the last answer for a pair neither side of
  // which moved or changed shape since. Exits come before enters; the list stays
  // valid until the next update.
  const std::vector<TriggerEvent>& update(btCollisionWorld& world);
  // Drops every pair of a collider leaving the world, without any report.
  void forget(const ColliderState& collider);
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t low, high;  // serials, low < high
    Ref<Collider> trigger, other;
    bool operator<(const Pair& p) const { return low != p.low ? low < p.low : high < p.high; }
    bool sameAs(const Pair& p) const { return low == p.low && high == p.high; }
  };
  bool stillSinceLastLook(ColliderState& c) const;
  bool touching(ColliderState& c0, ColliderState& c1, const Pair& pair) const;
  void collectChanges();

  uint64_t look_ = 0;
  std::vector<Pair> pairs_;  // sorted: touching at the last look
  std::vector<Pair> apart_;  // sorted: candidates found apart at the last look
  std::vector<Pair> touchingNow_, apartNow_;
  std::vector<TriggerEvent> events_, enters_;
};

}  // namespace lamplight::detail
