#include "platform/physics/detail/Queries.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace lamplight::detail {
namespace {

bool accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
  if (!(proxy->m_collisionFilterGroup & kQueryGroups)) return false;
  const ColliderState* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (c->trigger && !filter.triggers) return false;
  return filter.mask.contains(c->owner.object().layer());
}

// Bullet's default ray cast misses boxes when the ray starts within a centimetre or
// two of them; the GJK cast does not (and reports a start inside as a hit at 0).
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// A hit at the very start means the query began inside that collider: not reported.
bool startsInside(btScalar fraction) { return fraction <= 0.0f; }

RaycastHit hitOf(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  hit.point = toGlm(point);
  hit.normal = toGlm(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  hit.collider = &colliderOf(object)->owner;
  return hit;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f) : ClosestRayResultCallback(from, to), filter(f) {
    m_flags = kRayFlags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(filter, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    if (startsInside(result.m_hitFraction)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  QueryFilter filter;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, QueryFilter f) : AllHitsRayResultCallback(from, to), filter(f) {
    m_flags = kRayFlags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(filter, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    if (startsInside(result.m_hitFraction)) return m_closestHitFraction;
    return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  QueryFilter filter;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f) : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(filter, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (startsInside(result.m_hitFraction)) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  QueryFilter filter;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& probe, QueryFilter f) : probe(probe), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(filter, proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0.0f) return 0.0f;
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    Collider* found = &colliderOf(other)->owner;
    if (std::find(colliders.begin(), colliders.end(), found) == colliders.end()) colliders.push_back(found);
    return 0.0f;
  }
  const btCollisionObject& probe;
  QueryFilter filter;
  std::vector<Collider*> colliders;
};

}  // namespace

std::optional<RaycastHit> closestRayHit(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                        QueryFilter filter) {
  const btVector3 a = toBullet(from), b = toBullet(to);
  ClosestRay callback(a, b, filter);
  world.rayTest(a, b, callback);
  if (!callback.hasHit()) return std::nullopt;
  return hitOf(callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
               callback.m_closestHitFraction * glm::distance(from, to));
}

std::vector<RaycastHit> allRayHits(const btCollisionWorld& world, const glm::vec3& from, const glm::vec3& to,
                                   QueryFilter filter) {
  const btVector3 a = toBullet(from), b = toBullet(to);
  AllRays callback(a, b, filter);
  world.rayTest(a, b, callback);
  const float length = glm::distance(from, to);
  std::vector<RaycastHit> hits;
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
    hits.push_back(hitOf(callback.m_collisionObjects[i], callback.m_hitPointWorld[i], callback.m_hitNormalWorld[i],
                         callback.m_hitFractions[i] * length));
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::optional<RaycastHit> closestSphereHit(const btCollisionWorld& world, float radius, const glm::vec3& from,
                                           const glm::vec3& to, QueryFilter filter) {
  const btSphereShape sphere(radius);
  const btTransform start(btQuaternion::getIdentity(), toBullet(from));
  const btTransform end(btQuaternion::getIdentity(), toBullet(to));
  ClosestSweep callback(start.getOrigin(), end.getOrigin(), filter);
  world.convexSweepTest(&sphere, start, end, callback);
  if (!callback.hasHit()) return std::nullopt;
  return hitOf(callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
               callback.m_closestHitFraction * glm::distance(from, to));
}

std::vector<Collider*> sphereOverlaps(btCollisionWorld& world, const glm::vec3& center, float radius,
                                      QueryFilter filter) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
  Overlaps callback(probe, filter);
  world.contactTest(&probe, callback);
  return std::move(callback.colliders);
}

}  // namespace lamplight::detail
