#pragma once

// Private to the navigation service: the Detour objects behind a NavMesh.

#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lamplight::nav {

// Points are handed to Detour as float[3].
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

struct FreeNavMesh {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct FreeQuery {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct FreeDetourBytes {
  void operator()(unsigned char* bytes) const { dtFree(bytes); }
};

using DetourQuery = std::unique_ptr<dtNavMeshQuery, FreeQuery>;

// One tile of Detour navmesh data, allocated the way Detour frees it.
struct TileData {
  std::unique_ptr<unsigned char, FreeDetourBytes> bytes;
  int size = 0;
};

// Polygons carry this flag when agents may walk them; the default filter needs one.
inline constexpr unsigned short kWalkableFlag = 1;

struct MeshData {
  NavBuildSettings settings;
  std::unique_ptr<dtNavMesh, FreeNavMesh> mesh;
  // Scratch state for the mesh's own queries; the engine is single-threaded.
  DetourQuery query;
  dtQueryFilter filter;
  std::vector<uint32_t> islands;  // by polygon index: which polygons reach each other
};

// Takes the tile over; nothing when Detour rejects it (wrong magic or version).
std::shared_ptr<MeshData> makeMeshData(TileData tile, const NavBuildSettings& settings);
DetourQuery makeQuery(const dtNavMesh& mesh);

// How far from the mesh a path end or destination may lie and still be served, at the
// nearest point of the mesh.
inline const glm::vec3 kEndpointSearch{5.0f, 10.0f, 5.0f};

// The nearest polygon within `halfExtents`, with the point on it; ref 0 when none.
struct PolyPoint {
  dtPolyRef ref = 0;
  glm::vec3 point{0.0f};
};
PolyPoint nearestPoly(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                      const glm::vec3& point, const glm::vec3& halfExtents);

}  // namespace lamplight::nav
