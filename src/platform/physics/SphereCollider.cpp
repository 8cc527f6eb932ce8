#include "platform/physics/SphereCollider.h"

namespace lamplight {

void SphereCollider::setCenter(const glm::vec3& value) {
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

}  // namespace lamplight
