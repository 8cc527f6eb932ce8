#pragma once

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace lamplight::test {

inline constexpr float kStep = 0.02f;
// Voxels round surfaces up by as much as one cell height.
inline constexpr float kHeightError = 0.06f;

// A flat floor whose walkable top is y = 0, centred on the origin.
inline NavGeometry floorOf(float sizeX, float sizeZ) {
  NavGeometry geometry;
  geometry.addBox({0, -0.25f, 0}, {sizeX / 2, 0.25f, sizeZ / 2});
  return geometry;
}

// A box standing on the floor.
inline void addBlock(NavGeometry& geometry, const glm::vec2& centerXZ, const glm::vec2& halfXZ,
                     float height) {
  geometry.addBox({centerXZ.x, height / 2, centerXZ.y}, {halfXZ.x, height / 2, halfXZ.y});
}

inline NavMesh buildOrFail(const NavGeometry& geometry) {
  std::optional<NavMesh> mesh = NavMesh::build(geometry);
  if (!mesh) throw std::runtime_error("navmesh did not build");
  return std::move(*mesh);
}

inline float flatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Steps the crowd until `done` holds or `seconds` pass; calls `each` after every step.
// Returns the simulated time taken, or `seconds` if `done` never held.
inline float runCrowd(NavCrowd& crowd, float seconds, const std::function<bool()>& done,
                      const std::function<void()>& each = {}) {
  float t = 0.0f;
  while (t < seconds) {
    crowd.update(kStep);
    t += kStep;
    if (each) each();
    if (done && done()) return t;
  }
  return seconds;
}

}  // namespace lamplight::test
