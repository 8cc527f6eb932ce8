#include "platform/render/detail/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace lamplight {

Frustum::Frustum(const glm::mat4& m) {
  // Each plane is a sum or difference of the matrix's fourth row with another row.
  const glm::mat4 rows = glm::transpose(m);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = rows[3] + rows[axis];
    planes_[axis * 2 + 1] = rows[3] - rows[axis];
  }
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::mayContain(const glm::vec3& center, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  return true;
}

}  // namespace lamplight
