#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace lamplight {

class NavMesh;

// A way across a navmesh that keeps clear of people standing on it, whom the mesh
// knows nothing of (a caught hider bot stays where he was caught): where the mesh's
// own path passes one, it is bent round him on the side the floor leaves room.
struct Detour {
  std::vector<glm::vec3> corners;  // from the start to the end, both included
  float length = 0.0f;
  bool complete = false;  // reaches the goal rather than the nearest point to it
  bool blocked = false;   // passes someone it found no way round
  bool found() const { return !corners.empty(); }
};

// The way from `from` to `to` keeping `clearance` metres (on the ground) from each
// of `standing`. People within `clearance` of either end are not in the way: the walk
// starts beside them or ends there.
Detour detourAround(const NavMesh& mesh, const glm::vec3& from, const glm::vec3& to,
                    std::span<const glm::vec3> standing, float clearance);

}  // namespace lamplight
