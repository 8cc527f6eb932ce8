#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace lamplight {

// The six planes of a view volume, for skipping meshes nothing of which shows.
class Frustum {
 public:
  // From a projection × view (or light) matrix in GL's clip convention.
  explicit Frustum(const glm::mat4& clipFromWorld);

  // False only when the sphere lies wholly outside one plane.
  bool mayContain(const glm::vec3& center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace lamplight
