#include "platform/nav/detail/MeshData.h"

#include "platform/nav/detail/Islands.h"

namespace lamplight::nav {
namespace {
// Enough search nodes for a path across a whole level.
constexpr int kQueryNodes = 2048;
}  // namespace

std::shared_ptr<MeshData> makeMeshData(TileData tile, const NavBuildSettings& settings) {
  auto data = std::make_shared<MeshData>();
  data->settings = settings;
  data->mesh.reset(dtAllocNavMesh());
  if (!data->mesh) return nullptr;
  // On success the mesh owns and frees the bytes; on failure they stay ours.
  if (dtStatusFailed(data->mesh->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA))) return nullptr;
  tile.bytes.release();
  data->query = makeQuery(*data->mesh);
  if (!data->query) return nullptr;
  data->islands = labelIslands(*data->mesh);
  return data;
}

DetourQuery makeQuery(const dtNavMesh& mesh) {
  DetourQuery query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(&mesh, kQueryNodes))) return nullptr;
  return query;
}

PolyPoint nearestPoly(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                      const glm::vec3& point, const glm::vec3& halfExtents) {
  PolyPoint found;
  query.findNearestPoly(&point.x, &halfExtents.x, &filter, &found.ref, &found.point.x);
  return found;
}

}  // namespace lamplight::nav
