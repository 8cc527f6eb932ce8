#include "platform/nav/detail/RecastBuild.h"

#include "platform/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace lamplight::nav {
namespace {

template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast reports its own failures through the context; pass them to our log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(false) { enableLog(true); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string_view text(msg, static_cast<size_t>(len));
    if (category == RC_LOG_ERROR) log::error("navmesh build: {}", text);
    if (category == RC_LOG_WARNING) log::warn("navmesh build: {}", text);
  }
};

// Lengths in world units become whole voxels; the small bias keeps 0.4 / 0.1 at 4.
int voxelsDown(float length, float cell) { return static_cast<int>(std::floor(length / cell + 1e-3f)); }
int voxelsUp(float length, float cell) { return static_cast<int>(std::ceil(length / cell - 1e-3f)); }

rcConfig makeConfig(const NavGeometry& geometry, const NavBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  cfg.walkableHeight = voxelsUp(s.agentHeight, s.cellHeight);
  cfg.walkableClimb = voxelsDown(s.agentClimb, s.cellHeight);
  cfg.walkableRadius = voxelsUp(s.agentRadius, s.cellSize);
  // Long edges are split so that agents do not hug one far corner across open floor.
  cfg.maxEdgeLen = voxelsDown(12.0f, s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Islands under about 2.5 m² (crate tops, slivers between boxes) are dropped.
  cfg.minRegionArea = voxelsDown(1.6f, s.cellSize) * voxelsDown(1.6f, s.cellSize);
  cfg.mergeRegionArea = voxelsDown(4.0f, s.cellSize) * voxelsDown(4.0f, s.cellSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  const std::vector<float>& verts = geometry.vertexData();
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  // A cell of margin around the geometry: a lone wall has no depth, and a grid with no
  // cells across would be rasterised out of bounds.
  for (const int axis : {0, 2}) {
    cfg.bmin[axis] -= s.cellSize;
    cfg.bmax[axis] += s.cellSize;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Where the vertical line through (x, z) crosses the triangle, if it does.
std::optional<float> heightAt(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float x, float z) {
  const glm::vec2 ab(b.x - a.x, b.z - a.z), ac(c.x - a.x, c.z - a.z), ap(x - a.x, z - a.z);
  const float area = ab.x * ac.y - ab.y * ac.x;
  if (std::abs(area) < 1e-9f) return std::nullopt;  // upright: seen edge-on from above
  const float u = (ap.x * ac.y - ap.y * ac.x) / area;
  const float v = (ab.x * ap.y - ab.y * ap.x) / area;
  constexpr float kEdge = -1e-5f;
  if (u < kEdge || v < kEdge || u + v > 1.0f - kEdge) return std::nullopt;
  return a.y + u * (b.y - a.y) + v * (c.y - a.y);
}

// Fills every solid taller than an agent from its lower surface to its upper one in
// each column it covers. The filling is unwalkable, and merges with the surface spans
// already there, so the solid's top keeps the walkability its triangles gave it.
void fillSolids(BuildContext& ctx, const rcConfig& cfg, const NavGeometry& geometry, rcHeightfield& hf) {
  const std::vector<float>& verts = geometry.vertexData();
  const std::vector<int>& tris = geometry.indexData();
  const auto vertex = [&](int i) { return glm::vec3(verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]); };
  std::vector<glm::vec3> corners;
  for (const NavGeometry::Solid& solid : geometry.solids()) {
    corners.clear();
    for (size_t t = solid.firstTriangle; t < solid.firstTriangle + solid.triangleCount; ++t) {
      for (int k = 0; k < 3; ++k) corners.push_back(vertex(tris[3 * t + k]));
    }
    glm::vec3 lo = corners.front(), hi = corners.front();
    for (const glm::vec3& p : corners) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (hi.y - lo.y < static_cast<float>(cfg.walkableHeight) * cfg.ch) continue;  // no room inside
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - cfg.bmin[0]) / cfg.cs)));
    const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi.x - cfg.bmin[0]) / cfg.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - cfg.bmin[2]) / cfg.cs)));
    const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi.z - cfg.bmin[2]) / cfg.cs)));
    for (int iz = z0; iz <= z1; ++iz) {
      for (int ix = x0; ix <= x1; ++ix) {
        const float x = cfg.bmin[0] + (static_cast<float>(ix) + 0.5f) * cfg.cs;
        const float z = cfg.bmin[2] + (static_cast<float>(iz) + 0.5f) * cfg.cs;
        float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
        for (size_t k = 0; k + 2 < corners.size(); k += 3) {
          if (const std::optional<float> y = heightAt(corners[k], corners[k + 1], corners[k + 2], x, z)) {
            bottom = std::min(bottom, *y);
            top = std::max(top, *y);
          }
        }
        if (bottom >= top) continue;
        const int smin = std::clamp(static_cast<int>(std::floor((bottom - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
        const int smax =
            std::clamp(static_cast<int>(std::ceil((top - cfg.bmin[1]) / cfg.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
        rcAddSpan(&ctx, hf, ix, iz, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                  RC_NULL_AREA, cfg.walkableClimb);
      }
    }
  }
}

// The triangles to trace, less the undersides at the very bottom of the level (the
// ground slab's): nothing lies below them to be shaded, and tracing them costs as much
// as tracing the ground itself.
std::vector<int> withoutUndersides(const NavGeometry& geometry, float bottom) {
  const std::vector<float>& v = geometry.vertexData();
  const std::vector<int>& all = geometry.indexData();
  const auto vertex = [&](int i) { return glm::vec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]); };
  std::vector<int> kept;
  kept.reserve(all.size());
  for (size_t t = 0; t + 2 < all.size(); t += 3) {
    const glm::vec3 a = vertex(all[t]), b = vertex(all[t + 1]), c = vertex(all[t + 2]);
    const bool underside = glm::cross(b - a, c - a).y < 0.0f && std::max({a.y, b.y, c.y}) <= bottom;
    if (!underside) kept.insert(kept.end(), {all[t], all[t + 1], all[t + 2]});
  }
  return kept;
}

Heightfield rasterize(BuildContext& ctx, const rcConfig& cfg, const NavGeometry& geometry) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return nullptr;
  }
  const std::vector<float>& verts = geometry.vertexData();
  const std::vector<int> tris = withoutUndersides(geometry, cfg.bmin[1] + cfg.ch);
  const int nv = static_cast<int>(verts.size() / 3);
  const int nt = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    return nullptr;
  }
  fillSolids(ctx, cfg, geometry, *solid);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

CompactHeightfield partition(BuildContext& ctx, const rcConfig& cfg, rcHeightfield& solid) {
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf)) {
    return nullptr;
  }
  // Watershed regions: slower than monotone, but gives compact polygons that paths
  // cross without zig-zags.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return nullptr;
  }
  return chf;
}

struct Polygons {
  PolyMesh mesh;
  PolyMeshDetail detail;
};

std::optional<Polygons> polygonize(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
  ContourSet contours(rcAllocContourSet());
  Polygons out{PolyMesh(rcAllocPolyMesh()), PolyMeshDetail(rcAllocPolyMeshDetail())};
  if (!contours || !out.mesh || !out.detail ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *out.detail)) {
    return std::nullopt;
  }
  for (int i = 0; i < out.mesh->npolys; ++i) {
    out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  // The detail pass lifts its surface one cell above the voxel tops; put it back on
  // the floor, where agents' feet are.
  for (int i = 0; i < out.detail->nverts; ++i) out.detail->verts[i * 3 + 1] -= cfg.ch;
  return out;
}

std::optional<TileData> toDetour(const Polygons& polys, const NavBuildSettings& s) {
  const rcPolyMesh& pm = *polys.mesh;
  const rcPolyMeshDetail& dm = *polys.detail;
  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = pm.cs;
  params.ch = pm.ch;
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  TileData tile;
  if (!dtCreateNavMeshData(&params, &bytes, &tile.size)) return std::nullopt;
  tile.bytes.reset(bytes);
  return tile;
}

}  // namespace

std::optional<TileData> buildTile(const NavGeometry& geometry, const NavBuildSettings& settings) {
  BuildContext ctx;
  const rcConfig cfg = makeConfig(geometry, settings);
  Heightfield solid = rasterize(ctx, cfg, geometry);
  if (!solid) return std::nullopt;
  CompactHeightfield chf = partition(ctx, cfg, *solid);
  solid.reset();
  if (!chf) return std::nullopt;
  std::optional<Polygons> polys = polygonize(ctx, cfg, *chf);
  if (!polys || polys->mesh->npolys == 0) return std::nullopt;
  return toDetour(*polys, settings);
}

}  // namespace lamplight::nav
