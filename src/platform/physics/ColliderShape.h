#pragma once

#include <glm/glm.hpp>

namespace lamplight {

// A collider's shape in its object's frame, before the object's scale: what the
// collider components describe and the physics world builds from.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full edge lengths
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule: full length, caps included
  int direction = 1;     // capsule axis: 0 = x, 1 = y, 2 = z

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// The same shape with a (lossy) object scale applied, as the world simulates it: a
// sphere takes the largest axis scale, a capsule the largest across its axis for
// the radius and its own axis for the height. Negative scales count by magnitude.
ColliderShape scaledShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace lamplight
