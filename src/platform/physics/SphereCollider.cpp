/*
 * Holds a sphere collider's centre and radius and turns them into an unscaled ColliderShape. The
 * setters call reshaped() only after a real change.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void SphereCollider::setCenter(const glm::vec3& value) {
  // An equal value returns early, so setting the same centre again causes no reshape.
  if (value == center) return;
  center = value;
  reshaped();
}

void SphereCollider::setRadius(float value) {
  if (value == radius) return;
  radius = value;
  reshaped();
}

ColliderShape SphereCollider::localShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

// The shape built here folds away: the comparison reads the fields directly.
bool SphereCollider::hasLocalShape(const ColliderShape& shape) const { return localShape() == shape; }

void SphereCollider::describe(Describer<SphereCollider>& d) {
  describeBase(d);
  d.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

}  // namespace lamplight
