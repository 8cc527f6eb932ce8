#include "platform/physics/detail/TriggerPairs.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/ShapeTests.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace lamplight::detail {
namespace {

bool gone(const ColliderState& c) { return !c.inWorld() || c.owner.object().destroying(); }

bool gone(const Ref<Collider>& c) { return !c || c->object().destroying(); }

ShapePose poseOf(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  ShapePose pose;
  pose.origin = toGlm(t.getOrigin());
  for (int axis = 0; axis < 3; ++axis) pose.basis[axis] = toGlm(m.getColumn(axis));
  return pose;
}

template <class Pair>
bool holds(const std::vector<Pair>& sorted, const Pair& pair) {
  return std::binary_search(sorted.begin(), sorted.end(), pair);
}

}  // namespace

bool TriggerPairs::stillSinceLastLook(ColliderState& c) const {
  if (c.lookedAt != look_) {
    const btTransform& pose = c.object.getWorldTransform();
    c.stillSinceLook = c.lookedAt + 1 == look_ && pose == c.lookedPose && c.built == c.lookedShape;
    c.lookedPose = pose;
    c.lookedShape = c.built;
    c.lookedAt = look_;
  }
  return c.stillSinceLook;
}

bool TriggerPairs::touching(ColliderState& c0, ColliderState& c1, const Pair& pair) const {
  // Both sides looked at (so checked for movement) before either answer is reused.
  const bool still0 = stillSinceLastLook(c0), still1 = stillSinceLastLook(c1);
  if (still0 && still1) {
    if (holds(pairs_, pair)) return true;
    if (holds(apart_, pair)) return false;
  }
  return shapesOverlap(c0.built, poseOf(c0.object.getWorldTransform()), c1.built,
                       poseOf(c1.object.getWorldTransform()));
}

const std::vector<TriggerEvent>& TriggerPairs::update(btCollisionWorld& world) {
  ++look_;
  touchingNow_.clear();
  apartNow_.clear();
  btBroadphasePairArray& candidates = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < candidates.size(); ++i) {
    const btBroadphaseProxy* p0 = candidates[i].m_pProxy0;
    const btBroadphaseProxy* p1 = candidates[i].m_pProxy1;
    const int groups = p0->m_collisionFilterGroup | p1->m_collisionFilterGroup;
    if (!(groups & kTriggerGroups) || (groups & kBodyGroups)) continue;
    ColliderState* c0 = colliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    ColliderState* c1 = colliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // One side must move with a body, and not the same body as the other.
    if (c0->body == c1->body || gone(*c0) || gone(*c1)) continue;
    if (!c0->trigger) std::swap(c0, c1);
    const Pair pair{std::min(c0->serial, c1->serial), std::max(c0->serial, c1->serial), Ref<Collider>(c0->owner),
                    Ref<Collider>(c1->owner)};
    (touching(*c0, *c1, pair) ? touchingNow_ : apartNow_).push_back(pair);
  }
  std::sort(touchingNow_.begin(), touchingNow_.end());
  std::sort(apartNow_.begin(), apartNow_.end());
  collectChanges();
  pairs_.swap(touchingNow_);
  apart_.swap(apartNow_);
  return events_;
}

void TriggerPairs::collectChanges() {
  events_.clear();
  enters_.clear();
  auto was = pairs_.begin();
  auto now = touchingNow_.begin();
  while (was != pairs_.end() || now != touchingNow_.end()) {
    if (now == touchingNow_.end() || (was != pairs_.end() && *was < *now)) {
      // A side that is on its way out reports nothing.
      if (!gone(was->trigger) && !gone(was->other)) events_.push_back({false, was->trigger, was->other});
      ++was;
    } else if (was == pairs_.end() || *now < *was) {
      enters_.push_back({true, now->trigger, now->other});
      ++now;
    } else {
      ++was;
      ++now;
    }
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
}

void TriggerPairs::forget(const ColliderState& collider) {
  auto involves = [&](const Pair& p) { return p.low == collider.serial || p.high == collider.serial; };
  std::erase_if(pairs_, involves);
  std::erase_if(apart_, involves);
}

}  // namespace lamplight::detail
