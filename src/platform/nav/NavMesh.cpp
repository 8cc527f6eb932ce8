/*
 * Turns level triangles or saved bytes into a navmesh and answers path and point queries on it.
 * Building and loading both end in a Detour tile that nav::makeMeshData wraps, so a loaded mesh
 * works like a fresh one. The queries share the mesh, query object and filter held in data_.
 * Saving, the polygon list and the bounds read tile 0, where the whole mesh lies.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/nav/detail/Islands.h"
#include "platform/nav/detail/MeshData.h"
#include "platform/nav/detail/RecastBuild.h"

#include <array>
#include <cstring>

namespace lamplight {
namespace {

// Detour keeps the start of a longer corridor: a route of 600 polygons is cut to its first 512,
// and findPath then reports it as Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// Leads a serialized mesh: what it was built for, then the Detour tile as is.
struct FileHeader {
  // Copied to and from the file as raw memory, so changing a field here or in NavBuildSettings
  // changes the format and calls for a new version.
  char magic[4] = {'L', 'N', 'A', 'V'};
  uint32_t version = 1;
  NavBuildSettings settings;
  uint32_t tileSize = 0;
};

bool sameMagic(const FileHeader& a, const FileHeader& b) {
  return std::memcmp(a.magic, b.magic, sizeof a.magic) == 0 && a.version == b.version;
}

}  // namespace

// Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; with fewer than two corners the loop never
// runs and the length is 0.
float NavPath::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

NavMesh::NavMesh(std::shared_ptr<nav::MeshData> data) : data_(std::move(data)) {}
// A moved-from mesh holds no data, so it may only be assigned to or destroyed. A NavCrowd shares
// ownership of the data and keeps it alive beyond this object.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings) {
  if (geometry.empty()) {
    log::error("navmesh build: no geometry");
    return std::nullopt;
  }
  std::optional<nav::TileData> tile = nav::buildTile(geometry, settings);
  if (!tile) {
    log::error("navmesh build: no walkable surface in {} triangles", geometry.triangleCount());
    return std::nullopt;
  }
  std::shared_ptr<nav::MeshData> data = nav::makeMeshData(std::move(*tile), settings);
  if (!data) return std::nullopt;
  return NavMesh(std::move(data));
}

std::vector<uint8_t> NavMesh::serialize() const {
  // The cast selects the const getTile, the only overload Detour makes public.
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*data_->mesh).getTile(0);
  FileHeader header;
  header.settings = data_->settings;
  header.tileSize = static_cast<uint32_t>(tile->dataSize);
  std::vector<uint8_t> bytes(sizeof header + header.tileSize);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, tile->data, header.tileSize);
  return bytes;
}

std::optional<NavMesh> NavMesh::deserialize(std::span<const uint8_t> bytes) {
  FileHeader header;
  if (bytes.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The size must match exactly, so truncated bytes and trailing extras are both refused before
  // tileSize is used to allocate and copy.
  if (!sameMagic(header, FileHeader{}) || bytes.size() != sizeof header + header.tileSize) {
    return std::nullopt;
  }
  nav::TileData tile;
  tile.size = static_cast<int>(header.tileSize);
  // Detour frees tile data it owns with dtFree, so the block has to come from dtAlloc, not new.
  tile.bytes.reset(static_cast<unsigned char*>(dtAlloc(header.tileSize, DT_ALLOC_PERM)));
  std::memcpy(tile.bytes.get(), bytes.data() + sizeof header, header.tileSize);
  std::shared_ptr<nav::MeshData> data = nav::makeMeshData(std::move(tile), header.settings);
  if (!data) return std::nullopt;
  return NavMesh(std::move(data));
}

std::optional<glm::vec3> NavMesh::nearestPoint(const glm::vec3& point,
                                               const glm::vec3& searchHalfExtents) const {
  const nav::PolyPoint found = nav::nearestPoly(*data_->query, data_->filter, point, searchHalfExtents);
  if (found.ref == 0) return std::nullopt;
  return found.point;
}

// Detour's search writes to the query's node pool even through a const reference, so calls on one
// mesh must not overlap across threads.
NavPath NavMesh::findPath(const glm::vec3& from, const glm::vec3& to) const {
  const dtNavMeshQuery& query = *data_->query;
  const dtQueryFilter& filter = data_->filter;
  const nav::PolyPoint start = nav::nearestPoly(query, filter, from, nav::kEndpointSearch);
  const nav::ReachablePoint end =
      nav::nearestReachable(*data_, query, filter, start.ref, to, nav::kEndpointSearch);
  if (start.ref == 0 || end.at.ref == 0) return {};
  std::array<dtPolyRef, kMaxPathPolys> polys;
  int polyCount = 0;
  query.findPath(start.ref, end.at.ref, &start.point.x, &end.at.point.x, &filter, polys.data(),
                 &polyCount, kMaxPathPolys);
  if (polyCount == 0) return {};
  NavPath path;
  glm::vec3 goal = end.at.point;
  path.status = end.substituted ? NavPathStatus::Partial : NavPathStatus::Complete;
  // The corner search needs a goal inside the corridor, so a corridor that stops short gets its
  // goal moved onto its last polygon.
  if (polys[polyCount - 1] != end.at.ref) {
    // The search ran out of nodes: end at the point of the last polygon nearest the goal.
    query.closestPointOnPoly(polys[polyCount - 1], &end.at.point.x, &goal.x, nullptr);
    path.status = NavPathStatus::Partial;
  }
  std::vector<glm::vec3> corners(kMaxCorners);
  int cornerCount = 0;
  // Detour writes packed floats straight into the vectors, which relies on glm::vec3 being exactly
  // three floats.
  query.findStraightPath(&start.point.x, &goal.x, polys.data(), polyCount, &corners[0].x, nullptr,
                         nullptr, &cornerCount, kMaxCorners);
  corners.resize(static_cast<size_t>(cornerCount));
  path.corners = std::move(corners);
  return path;
}

int NavMesh::polygonCount() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*data_->mesh).getTile(0);
  return tile->header ? tile->header->polyCount : 0;
}

std::vector<std::vector<glm::vec3>> NavMesh::polygons() const {
  std::vector<std::vector<glm::vec3>> out;
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*data_->mesh).getTile(0);
  if (!tile->header) return out;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    // Off-mesh connections are skipped but do count in polyCount, so this list can be shorter than
    // polygonCount().
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    std::vector<glm::vec3>& corners = out.emplace_back();
    for (int k = 0; k < poly.vertCount; ++k) {
      // Vertex indices count whole points: index 5 starts at float 15.
      const float* v = &tile->verts[poly.verts[k] * 3];
      corners.emplace_back(v[0], v[1], v[2]);
    }
  }
  return out;
}

NavBounds NavMesh::bounds() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*data_->mesh).getTile(0);
  if (!tile->header) return {};
  const float* lo = tile->header->bmin;
  const float* hi = tile->header->bmax;
  return {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
}

const NavBuildSettings& NavMesh::settings() const { return data_->settings; }

}  // namespace lamplight
