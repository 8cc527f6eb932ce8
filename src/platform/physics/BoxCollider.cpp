#include "platform/physics/BoxCollider.h"

namespace lamplight {

void BoxCollider::setCenter(const glm::vec3& value) {
  if (value == center) return;
  center = value;
  reshaped();
}

void BoxCollider::setSize(const glm::vec3& value) {
  if (value == size) return;
  size = value;
  reshaped();
}

ColliderShape BoxCollider::localShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center;
  shape.size = size;
  return shape;
}

}  // namespace lamplight
