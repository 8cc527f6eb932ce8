/*
 * Walks the colliders under a root, drops those that can move or don't block, and adds the rest to
 * the navigation geometry as world-space boxes, spheres and capsules. Centers go through the full
 * object matrix, while sizes use the absolute lossy scale, so mirrored objects keep positive
 * extents.
 */
#include "platform/nav/ColliderGeometry.h"

#include "platform/core/Object.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace lamplight {
namespace {

// The body a collider moves with: the nearest enabled rigidbody up its parents.
const Rigidbody* bodyOf(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    // A disabled body doesn't end the search; one further up may still carry the collider.
    for (const Rigidbody* body : o->getComponents<Rigidbody>()) {
      if (body->enabled()) return body;
    }
  }
  return nullptr;
}

bool isStaticSolid(const Collider& collider) {
  if (!collider.enabled() || collider.isTrigger) return false;
  const Object& object = collider.object();
  const Rigidbody* body = bodyOf(object);
  if (body && !body->isKinematic) return false;
  // The agent may sit on the collider's own object or on any parent.
  return object.getComponentInParent<NavMeshAgent>() == nullptr;
}

float largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

void addBox(const BoxCollider& box, NavGeometry& into) {
  const Transform& t = box.transform();
  // A size of (2, 2, 2) under scale (1, -3, 1) gives half extents (1, 3, 1).
  const glm::vec3 half = 0.5f * glm::abs(box.size * t.lossyScale());
  into.addBox(t.transformPoint(box.center), half, t.rotation());
}

void addSphere(const SphereCollider& sphere, NavGeometry& into) {
  const Transform& t = sphere.transform();
  // A sphere stays round under uneven scale: radius 0.5 with scale (1, 2, -3) becomes 1.5.
  into.addSphere(t.transformPoint(sphere.center), sphere.radius * largest(glm::abs(t.lossyScale())));
}

// The radius takes the largest scale across the axis and the length the scale along it.
void addCapsule(const CapsuleCollider& capsule, NavGeometry& into) {
  const Transform& t = capsule.transform();
  // The direction indexes a vector below, so it has to stay within 0 to 2.
  const int along = std::clamp(capsule.direction, 0, 2);
  const glm::vec3 scale = glm::abs(t.lossyScale());
  glm::vec3 acrossScale = scale;
  // Zeroing the scale along the axis keeps it out of the maximum.
  acrossScale[along] = 0.0f;
  const float radius = capsule.radius * largest(acrossScale);
  // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 on either side of
  // the center. A capsule shorter than its caps gets 0, and both ends meet in one point.
  const float halfSides = std::max(0.5f * capsule.height * scale[along] - radius, 0.0f);
  glm::vec3 axis(0.0f);
  axis[along] = 1.0f;
  axis = t.rotation() * axis;
  const glm::vec3 center = t.transformPoint(capsule.center);
  into.addCapsule(center - axis * halfSides, center + axis * halfSides, radius);
}

}  // namespace

void addStaticColliders(const Object& root, NavGeometry& into) {
  for (const Collider* collider : root.getComponentsInChildren<Collider>()) {
    if (!isStaticSolid(*collider)) continue;
    // Other kinds of collider match no branch and add nothing.
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
      addBox(*box, into);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
      addSphere(*sphere, into);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
      addCapsule(*capsule, into);
    }
  }
}

}  // namespace lamplight
