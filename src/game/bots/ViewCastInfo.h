#pragma once

#include <glm/vec3.hpp>

namespace lamplight {

// One view ray: whether an obstacle stopped it, where it ended, how long it was and
// its heading in degrees.
struct ViewCastInfo {
  bool hit = false;
  glm::vec3 point{0.0f};
  float dst = 0.0f;
  float angle = 0.0f;
};

// An obstacle edge found between two rays: the last point seen on the near side and
// on the far side; a side never found stays the zero vector.
struct EdgeInfo {
  glm::vec3 pointA{0.0f};
  glm::vec3 pointB{0.0f};
};

}  // namespace lamplight
