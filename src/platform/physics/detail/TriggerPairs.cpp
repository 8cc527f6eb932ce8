#include "platform/physics/detail/TriggerPairs.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Groups.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace lamplight::detail {
namespace {

struct OverlapTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0.0f) touching = true;
    return 0.0f;
  }
};

bool gone(const ColliderState& c) { return !c.inWorld() || c.owner.object().destroying(); }

bool gone(const Ref<Collider>& c) { return !c || c->object().destroying(); }

}  // namespace

std::vector<TriggerEvent> TriggerPairs::update(btCollisionWorld& world) {
  scratch_.clear();
  btBroadphasePairArray& candidates = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < candidates.size(); ++i) {
    const btBroadphaseProxy* p0 = candidates[i].m_pProxy0;
    const btBroadphaseProxy* p1 = candidates[i].m_pProxy1;
    const int groups = p0->m_collisionFilterGroup | p1->m_collisionFilterGroup;
    if (!(groups & kTriggerGroups) || (groups & kBodyGroups)) continue;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    ColliderState* c0 = colliderOf(o0);
    ColliderState* c1 = colliderOf(o1);
    // One side must move with a body, and not the same body as the other.
    if (c0->body == c1->body || gone(*c0) || gone(*c1)) continue;
    OverlapTest test;
    world.contactPairTest(o0, o1, test);
    if (!test.touching) continue;
    if (!c0->trigger) std::swap(c0, c1);
    scratch_.push_back({std::min(c0->serial, c1->serial), std::max(c0->serial, c1->serial), Ref<Collider>(c0->owner),
                        Ref<Collider>(c1->owner)});
  }
  std::sort(scratch_.begin(), scratch_.end());

  std::vector<TriggerEvent> exits, enters;
  auto was = pairs_.begin();
  auto now = scratch_.begin();
  while (was != pairs_.end() || now != scratch_.end()) {
    if (now == scratch_.end() || (was != pairs_.end() && *was < *now)) {
      // A side that is on its way out reports nothing.
      if (!gone(was->trigger) && !gone(was->other)) exits.push_back({false, was->trigger, was->other});
      ++was;
    } else if (was == pairs_.end() || *now < *was) {
      enters.push_back({true, now->trigger, now->other});
      ++now;
    } else {
      ++was;
      ++now;
    }
  }
  pairs_.swap(scratch_);
  exits.insert(exits.end(), enters.begin(), enters.end());
  return exits;
}

void TriggerPairs::forget(const ColliderState& collider) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.low == collider.serial || p.high == collider.serial; });
}

}  // namespace lamplight::detail
