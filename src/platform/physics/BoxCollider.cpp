/*
 * Keeps a box's fields and the physics world in step: each setter ignores an equal value,
 * otherwise stores the new one and then calls reshaped() to mark the collider dirty, while
 * localShape() packs the same fields into the form the world builds from.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene_io/Describe.h"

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

// The shape built here folds away: the comparison reads the fields directly.
bool BoxCollider::hasLocalShape(const ColliderShape& shape) const { return localShape() == shape; }

void BoxCollider::describe(Describer<BoxCollider>& d) {
  describeBase(d);
  d.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

}  // namespace lamplight
