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
  // with the narrow phase. Exits come before enters.
  std::vector<TriggerEvent> update(btCollisionWorld& world);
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
  std::vector<Pair> pairs_;  // sorted
  std::vector<Pair> scratch_;
};

}  // namespace lamplight::detail
