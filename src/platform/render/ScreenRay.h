#pragma once

#include <glm/vec3.hpp>

namespace lamplight {

// A half-line from a camera through a screen point, for picking with the physics
// casts.
struct ScreenRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace lamplight
