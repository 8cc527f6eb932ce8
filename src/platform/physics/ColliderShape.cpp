/*
 * Turns an unscaled shape into its scaled form, changing just the measures its kind uses. Sizes
 * come out non-negative, and a capsule's direction is clamped to 0..2, so callers may index axes
 * with it.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>

namespace lamplight {

ColliderShape scaledShape(const ColliderShape& shape, const glm::vec3& scale) {
  ColliderShape scaled = shape;
  const glm::vec3 magnitude = glm::abs(scale);
  // Uses the signed scale, so a mirrored object carries the centre to its other side.
  scaled.center = shape.center * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: scaled.size = glm::abs(shape.size) * magnitude; break;
    case ColliderShape::Kind::Sphere:
      scaled.radius = std::abs(shape.radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      scaled.direction = axis;
      scaled.height = std::abs(shape.height) * magnitude[axis];
      scaled.radius = std::abs(shape.radius) * std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
      break;
    }
  }
  return scaled;
}

}  // namespace lamplight
