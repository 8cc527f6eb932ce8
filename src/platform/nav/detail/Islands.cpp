/*
 * Groups the mesh's polygons into islands that links connect, and uses the groups to pick
 * destinations a walker can reach. labelIslands() floods the mesh once to number the polygons;
 * nearestReachable() then compares those numbers instead of searching for a path.
 */
#include "platform/nav/detail/Islands.h"

#include <limits>

namespace lamplight::nav {
namespace {

constexpr uint32_t kUnlabelled = std::numeric_limits<uint32_t>::max();

// Spreads one number along the links with an explicit stack, so a large mesh cannot exhaust the
// call stack. Polygons are labelled when pushed, which keeps each from being queued twice.
void flood(const dtMeshTile& tile, const dtNavMesh& mesh, int seed, uint32_t island,
           std::vector<uint32_t>& labels) {
  std::vector<int> open{seed};
  labels[static_cast<size_t>(seed)] = island;
  while (!open.empty()) {
    const dtPoly& poly = tile.polys[open.back()];
    open.pop_back();
    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
      const unsigned int next = mesh.decodePolyIdPoly(tile.links[k].ref);
      if (labels[next] != kUnlabelled) continue;
      labels[next] = island;
      open.push_back(static_cast<int>(next));
    }
  }
}

// Keeps the closest point to the target over the polygons of one island.
class NearestOnIsland : public dtPolyQuery {
 public:
  NearestOnIsland(const MeshData& data, const dtNavMeshQuery& query, uint32_t island,
                  const glm::vec3& target)
      : data_(data), query_(query), island_(island), target_(target) {}

  // Detour may deliver the polygons in several batches, so the best distance, kept squared,
  // carries over between calls.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      if (data_.islands[data_.mesh->decodePolyIdPoly(refs[i])] != island_) continue;
      glm::vec3 point;
      query_.closestPointOnPoly(refs[i], &target_.x, &point.x, nullptr);
      const glm::vec3 d = point - target_;
      if (const float dist = glm::dot(d, d); dist < best_) {
        best_ = dist;
        found_ = {refs[i], point};
      }
    }
  }
  const PolyPoint& found() const { return found_; }

 private:
  const MeshData& data_;
  const dtNavMeshQuery& query_;
  uint32_t island_;
  glm::vec3 target_;
  float best_ = std::numeric_limits<float>::max();
  PolyPoint found_;
};

}  // namespace

// With polygons 0 and 1 linked and 2 apart, the labels are 0, 0, 1. A tile without a header gives
// an empty list.
std::vector<uint32_t> labelIslands(const dtNavMesh& mesh) {
  const dtMeshTile& tile = *mesh.getTile(0);
  const int count = tile.header ? tile.header->polyCount : 0;
  std::vector<uint32_t> labels(static_cast<size_t>(count), kUnlabelled);
  uint32_t island = 0;
  for (int i = 0; i < count; ++i) {
    if (labels[static_cast<size_t>(i)] == kUnlabelled) flood(tile, mesh, i, island++, labels);
  }
  return labels;
}

ReachablePoint nearestReachable(const MeshData& data, const dtNavMeshQuery& query,
                                const dtQueryFilter& filter, dtPolyRef from,
                                const glm::vec3& target, const glm::vec3& halfExtents) {
  const PolyPoint nearest = nearestPoly(query, filter, target, halfExtents);
  const auto islandOf = [&](dtPolyRef ref) { return data.islands[data.mesh->decodePolyIdPoly(ref)]; };
  // The plain nearest point stands when nothing was found, when the walker has no polygon, or when
  // both share an island; the second search is needed only across islands.
  if (nearest.ref == 0 || from == 0 || islandOf(nearest.ref) == islandOf(from)) return {nearest};
  NearestOnIsland search(data, query, islandOf(from), target);
  query.queryPolygons(&target.x, &halfExtents.x, &filter, &search);
  // Nothing of the walker's island lies in the search box, so the unreachable point is returned
  // with substituted left false.
  if (search.found().ref == 0) return {nearest};
  return {search.found(), true};
}

}  // namespace lamplight::nav
