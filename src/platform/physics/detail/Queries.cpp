/*
 * Answers ray, swept-sphere and sphere-overlap queries against the colliders in a Bullet world.
 * Each query passes a callback object to Bullet, which offers it candidates; accepts drops those
 * of the wrong group, trigger setting or layer. Rays are then tested by rayIntoShape in the
 * collider's own frame, while sweeps and overlaps use Bullet's contact results. Hits are turned
 * into world-space RaycastHit values, and overlaps into a list of distinct colliders.
 */
#include "platform/physics/detail/Queries.h"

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

bool accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
  // This test must come first: a compound body's user pointer is a BodyState, so colliderOf would
  // misread it.
  if (!(proxy->m_collisionFilterGroup & kQueryGroups)) return false;
  const ColliderState* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (c->trigger && !filter.triggers) return false;
  return filter.mask.contains(c->owner.object().layer());
}

// A hit at the very start means the query began inside that collider: not reported.
bool startsInside(btScalar fraction) { return fraction <= 0.0f; }

RaycastHit hitOf(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  hit.point = toGlm(point);
  // A normal of almost zero length is passed on as it is, since normalizing would divide by that
  // length.
  hit.normal = toGlm(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  hit.collider = &colliderOf(object)->owner;
  return hit;
}

// Bullet's broadphase finds the candidates; the shapes are tested exactly here
// (Bullet's own ray casts round box edges by the margin and miss boxes a ray starts
// a centimetre from).
class RayWalk : public btBroadphaseRayCallback {
 public:
  // The two ends must differ, because the direction is their difference divided by its length.
  RayWalk(const glm::vec3& from, const glm::vec3& to, QueryFilter filter, bool all)
      : from_(from), filter_(filter), all_(all) {
    length_ = glm::distance(from, to);
    direction_ = (to - from) / length_;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction_[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has unit length, so the ray parameter is a plain distance and ends at the full
    // length.
    m_lambda_max = length_;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!accepts(filter_, proxy)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btTransform& pose = object->getWorldTransform();
    // The ray is moved into the collider's frame instead of moving the shape. The pose holds only
    // rotation and translation, and scale is already in `built`, so distances found there also
    // hold in world space.
    const glm::vec3 origin = toGlm(pose.invXform(toBullet(from_)));
    // The transpose of a rotation is its inverse, and a direction takes no translation.
    const glm::vec3 direction = toGlm(pose.getBasis().transpose() * toBullet(direction_));
    // For a single ray the reach shrinks to the best hit so far. That is why closest_ can be
    // overwritten below without comparing distances: after a hit at 4, the next shape is only
    // searched up to 4.
    const float reach = all_ || !closest_ ? length_ : closest_->distance;
    auto hit = rayIntoShape(colliderOf(object)->built, origin, direction, reach);
    if (!hit) return true;
    RaycastHit found = hitOf(object, toBullet(from_ + direction_ * hit->distance), pose.getBasis() * toBullet(hit->normal),
                             hit->distance);
    if (all_) hits_.push_back(found);
    else closest_ = found;
    return true;
  }

  // Moves the list out, so it is meant to be called once, after the ray test.
  std::vector<RaycastHit> takeAll() { return std::move(hits_); }
  // The closest hit is kept without a list, so a single ray allocates nothing.
  std::optional<RaycastHit> closest() const { return closest_; }

 private:
  glm::vec3 from_, direction_;
  float length_;
  QueryFilter filter_;
  bool all_;
  std::vector<RaycastHit> hits_;
  std::optional<RaycastHit> closest_;
};

// Keeps the nearest hit of a swept sphere. Bullet asks needsCollision before it sweeps against a
// candidate, and reports what it hits to addSingleResult.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, float radius, QueryFilter f)
      : ClosestConvexResultCallback(from, to), radius(radius), filter(f) {}
  // What the sphere starts in is left out before Bullet's sweep, which is slow to
  // find its way out of an overlap.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!accepts(filter, proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The overlap test works in the collider's frame, so the sphere's starting centre is converted
    // first.
    const glm::vec3 start = toGlm(object->getWorldTransform().invXform(m_convexFromWorld));
    return !sphereOverlapsShape(colliderOf(object)->built, start, radius);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Returning the current fraction leaves the search range as it was. Recording a fraction of 0
    // would instead make this the closest hit and hide the colliders further along.
    if (startsInside(result.m_hitFraction)) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  float radius;
  QueryFilter filter;
};

// Collects the colliders that touch the probe into the caller's list, which it holds by reference.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& probe, QueryFilter f, std::vector<Collider*>& found)
      : probe(probe), filter(f), colliders(found) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(filter, proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can report points between shapes that are still apart; a positive distance is such a
    // gap, while exactly 0 counts as touching.
    if (point.getDistance() > 0.0f) return 0.0f;
    // The probe may be on either side of the pair.
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    Collider* found = &colliderOf(other)->owner;
    // One collider can yield several contact points, so it is added only if the list lacks it.
    if (std::find(colliders.begin(), colliders.end(), found) == colliders.end()) colliders.push_back(found);
    return 0.0f;
  }
  const btCollisionObject& probe;
  QueryFilter filter;
  std::vector<Collider*>& colliders;
};

}  // namespace

std::optional<RaycastHit> closestRayHit(btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                        QueryFilter filter) {
  RayWalk walk(from, to, filter, false);
  world.getBroadphase()->rayTest(toBullet(from), toBullet(to), walk);
  return walk.closest();
}

std::vector<RaycastHit> allRayHits(btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                   QueryFilter filter) {
  RayWalk walk(from, to, filter, true);
  world.getBroadphase()->rayTest(toBullet(from), toBullet(to), walk);
  std::vector<RaycastHit> hits = walk.takeAll();
  // The broadphase hands over candidates in no distance order, so the hits are sorted nearest
  // first.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::optional<RaycastHit> closestSphereHit(const btCollisionWorld& world, float radius, const glm::vec3& from,
                                           const glm::vec3& to, QueryFilter filter) {
  const btSphereShape sphere(radius);
  const btTransform start(btQuaternion::getIdentity(), toBullet(from));
  const btTransform end(btQuaternion::getIdentity(), toBullet(to));
  ClosestSweep callback(start.getOrigin(), end.getOrigin(), radius, filter);
  world.convexSweepTest(&sphere, start, end, callback);
  if (!callback.hasHit()) return std::nullopt;
  // The fraction is the share of the path the sphere's centre covered before contact: 0.25 of a
  // path of 8 gives distance 2.
  return hitOf(callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
               callback.m_closestHitFraction * glm::distance(from, to));
}

void sphereOverlaps(btCollisionWorld& world, const glm::vec3& center, float radius, QueryFilter filter,
                    std::vector<Collider*>& found) {
  // The caller's earlier results are dropped, but the vector's storage can be reused.
  found.clear();
  btSphereShape sphere(radius);
  // The probe is never added to the world. It and its shape live on the stack, which is enough
  // because contactTest finishes with them before returning.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
  Overlaps callback(probe, filter, found);
  world.contactTest(&probe, callback);
}

}  // namespace lamplight::detail
