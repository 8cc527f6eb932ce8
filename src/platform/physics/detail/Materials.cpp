/*
 * Sets friction and bounce for a contact point from the materials of the two colliders that meet.
 * installMaterialCombiner hooks combineAtContact into Bullet's contact-added callback; it finds
 * both materials through the shapes' user pointers, picks static or dynamic friction by sliding
 * speed and merges each pair of values with combineMaterialValues.
 */
#include "platform/physics/detail/Materials.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace lamplight {

float combineMaterialValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The mode with the larger enumerator value wins, so the enum's order is the priority. For 0.4
  // and 0.6, Average gives 0.5 and Multiply 0.24.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return a;
}

namespace detail {
namespace {

// Below this sliding speed a contact holds with static friction.
constexpr float kRestingSpeed = 0.05f;

const PhysicMaterial* materialOf(const btCollisionObjectWrapper* wrapper) {
  // Compound children come with their own shape, so a body's colliders keep theirs.
  auto* state = static_cast<const ColliderState*>(wrapper->getCollisionShape()->getUserPointer());
  return state ? &state->owner.material : nullptr;
}

btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
  // Anything that is not a rigid body counts as standing still.
  const btRigidBody* body = btRigidBody::upcast(object);
  return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

bool combineAtContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
  const PhysicMaterial* ma = materialOf(a);
  const PhysicMaterial* mb = materialOf(b);
  // Without both materials the point keeps the values Bullet computed.
  if (!ma || !mb) return false;
  const btVector3 relative = velocityAt(a->getCollisionObject(), point.getPositionWorldOnA()) -
                             velocityAt(b->getCollisionObject(), point.getPositionWorldOnB());
  const btVector3& n = point.m_normalWorldOnB;
  // Only motion along the surface counts: relative (3, -2, 0) with normal (0, 1, 0) leaves (3, 0,
  // 0), so speed 3 selects dynamic friction.
  const bool sliding = (relative - n * relative.dot(n)).length() > kRestingSpeed;
  point.m_combinedFriction =
      sliding ? combineMaterialValues(ma->dynamicFriction, ma->frictionCombine, mb->dynamicFriction, mb->frictionCombine)
              : combineMaterialValues(ma->staticFriction, ma->frictionCombine, mb->staticFriction, mb->frictionCombine);
  point.m_combinedRestitution =
      combineMaterialValues(ma->bounciness, ma->bounceCombine, mb->bounciness, mb->bounceCombine);
  return true;
}

}  // namespace

// The callback is a Bullet global, so it is shared by every world in the process.
void installMaterialCombiner() { gContactAddedCallback = &combineAtContact; }

}  // namespace detail
}  // namespace lamplight
