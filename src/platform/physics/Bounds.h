/*
 * Stores a box as two corners and derives its centre, sizes and tests from them; both tests are
 * inclusive, so a point on a face is contained and boxes that merely touch intersect.
 */
#pragma once

#include <glm/glm.hpp>

namespace lamplight {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(const glm::vec3& p) const { return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max)); }
  bool intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::greaterThanEqual(max, other.min));
  }
};

}  // namespace lamplight
