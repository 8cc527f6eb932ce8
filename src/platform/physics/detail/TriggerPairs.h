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
  // Checks every candidate pair from the broadphase (which must hold every overlap)
  // with an exact shape test, reusing the last answer for a pair neither side of
  // which moved or changed shape since. Exits come before enters, each in the order
  // of the pairs' collider serials; the list stays valid until the next update.
  const std::vector<TriggerEvent>& update(btCollisionWorld& world);
  // Drops every pair of a collider leaving the world, without any report.
  void forget(const ColliderState& collider);
  size_t size() const { return touching_.size(); }

 private:
  // What the last looks found of one candidate pair, in an open-addressed table
  // keyed by the two serials (low < high), so a step costs one probe a candidate.
  struct Entry {
    uint64_t low = 0, high = 0;  // low == 0: an empty slot (serials start at 1)
    uint64_t look = 0;           // the last look that saw the pair as a candidate
    bool touching = false;
    Ref<Collider> trigger, other;
  };
  Entry& entryFor(uint64_t low, uint64_t high);
  void rebuildTable(size_t capacity);
  bool stillSinceLastLook(ColliderState& c) const;
  void publishChanges();

  uint64_t look_ = 1;  // above 0 and 1, so fresh entries (look 0) never pass for seen last look
  std::vector<Entry> table_, spare_;
  size_t used_ = 0;                  // slots taken, live or stale
  std::vector<uint32_t> touching_;   // slots of the pairs touching at the last look
  std::vector<uint32_t> touchingNow_;
  struct Change {
    TriggerEvent event;
    uint64_t low, high;
  };
  std::vector<Change> changes_;
  std::vector<TriggerEvent> events_;
};

}  // namespace lamplight::detail
