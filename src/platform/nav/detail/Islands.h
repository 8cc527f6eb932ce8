#pragma once

// Private to the navigation service: which polygons can reach which.

#include "platform/nav/detail/MeshData.h"

#include <cstdint>
#include <vector>

namespace lamplight::nav {

// One number per polygon of the single tile; linked polygons share it.
std::vector<uint32_t> labelIslands(const dtNavMesh& mesh);

// The point nearest `target` that a walker standing on `from` can reach, searching
// `halfExtents` around it; ref 0 when no polygon is near `target` at all.
// `substituted` tells that a nearer point exists but lies on another island.
struct ReachablePoint {
  PolyPoint at;
  bool substituted = false;
};
ReachablePoint nearestReachable(const MeshData& data, const dtNavMeshQuery& query,
                                const dtQueryFilter& filter, dtPolyRef from,
                                const glm::vec3& target, const glm::vec3& halfExtents);

}  // namespace lamplight::nav
