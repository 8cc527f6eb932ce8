#include "platform/physics/CapsuleCollider.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

// The crouch sets the same shape every frame: unchanged values cost nothing.
void CapsuleCollider::setCenter(const glm::vec3& value) {
  if (value == center) return;
  center = value;
  reshaped();
}

void CapsuleCollider::setRadius(float value) {
  if (value == radius) return;
  radius = value;
  reshaped();
}

void CapsuleCollider::setHeight(float value) {
  if (value == height) return;
  height = value;
  reshaped();
}

void CapsuleCollider::setDirection(int value) {
  if (value == direction) return;
  direction = value;
  reshaped();
}

ColliderShape CapsuleCollider::localShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  shape.direction = direction;
  return shape;
}

// The shape built here folds away: the comparison reads the fields directly.
bool CapsuleCollider::hasLocalShape(const ColliderShape& shape) const { return localShape() == shape; }

void CapsuleCollider::describe(Describer<CapsuleCollider>& d) {
  describeBase(d);
  d.field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

}  // namespace lamplight
