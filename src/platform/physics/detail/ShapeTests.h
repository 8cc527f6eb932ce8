#pragma once

#include "platform/physics/ColliderShape.h"

#include <glm/glm.hpp>

#include <optional>

namespace lamplight::detail {

struct RayShapeHit {
  float distance;
  glm::vec3 normal;
};

// Where a ray first enters a scaled collider shape centred on the origin, in the
// shape's own frame: exact, no collision margins. `direction` is unit length. A ray
// that starts inside (or on) the shape, or that would enter beyond `maxDistance`,
// finds nothing.
std::optional<RayShapeHit> rayIntoShape(const ColliderShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                        float maxDistance);

// Whether a sphere (centre in the shape's frame) overlaps the shape; touching is not.
bool sphereOverlapsShape(const ColliderShape& shape, const glm::vec3& center, float radius);

// Where a scaled shape stands: its centre and its axes as the columns of `basis`.
struct ShapePose {
  glm::vec3 origin{0.0f};
  glm::mat3 basis{1.0f};
};

// Whether two scaled shapes, each centred on its own pose, overlap or touch: exact,
// with the same minimum extents the simulation's shapes are built with, so it agrees
// with Bullet's contact test wherever the two are not within rounding of touching.
bool shapesOverlap(const ColliderShape& a, const ShapePose& poseA, const ColliderShape& b, const ShapePose& poseB);

}  // namespace lamplight::detail
