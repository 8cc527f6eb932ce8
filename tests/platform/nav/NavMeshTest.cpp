#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "NavFixtures.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace lamplight {
namespace {

using test::addBlock;
using test::buildOrFail;
using test::flatDistance;
using test::floorOf;

glm::quat aboutAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

// A 10 m square tilted by `slope` degrees about the z axis, wound to face up or down.
NavGeometry tiltedSquare(float slope, bool facingUp) {
  const glm::quat tilt = aboutAxis(slope, {0, 0, 1});
  const glm::vec3 a = tilt * glm::vec3(-5, 0, -5), b = tilt * glm::vec3(-5, 0, 5),
                  c = tilt * glm::vec3(5, 0, 5), d = tilt * glm::vec3(5, 0, -5);
  NavGeometry geometry;
  if (facingUp) {
    geometry.addTriangle(a, b, c);
    geometry.addTriangle(a, c, d);
  } else {
    geometry.addTriangle(a, c, b);
    geometry.addTriangle(a, d, c);
  }
  return geometry;
}

// A slab whose rotated shape is 20 x 0.5 x 20 m with its top at y = 0.
NavGeometry rotatedSlab(const glm::quat& rotation, const glm::vec3& halfExtents) {
  NavGeometry geometry;
  geometry.addBox({0, -0.25f, 0}, halfExtents, rotation);
  return geometry;
}

struct WalkableCase {
  const char* name;
  NavGeometry geometry;
  bool walkable;
};
void PrintTo(const WalkableCase& c, std::ostream* os) { *os << c.name; }

class Walkability : public testing::TestWithParam<WalkableCase> {};

TEST_P(Walkability, SurfaceIsWalkableOnlyWhenFacingUpAtAGentleSlope) {
  const WalkableCase& c = GetParam();
  log::Capture capture;
  std::optional<NavMesh> mesh = NavMesh::build(c.geometry);
  ASSERT_EQ(mesh.has_value(), c.walkable);
  if (!c.walkable) {
    EXPECT_EQ(capture.count("navmesh build: no walkable surface in " +
                            std::to_string(c.geometry.triangleCount()) + " triangles"),
              1u);
    return;
  }
  // The surface passes through the origin; a probe above it lands on it.
  const std::optional<glm::vec3> onMesh = mesh->nearestPoint({1, 1.5f, 1});
  ASSERT_TRUE(onMesh);
  EXPECT_NEAR(flatDistance(*onMesh, {1, 0, 1}), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Walkability,
    testing::Values(WalkableCase{"FlatUp", tiltedSquare(0, true), true},
                    WalkableCase{"FlatDown", tiltedSquare(0, false), false},
                    WalkableCase{"Slope30", tiltedSquare(30, true), true},
                    WalkableCase{"Slope60", tiltedSquare(60, true), false},
                    WalkableCase{"Box", rotatedSlab({1, 0, 0, 0}, {10, 0.25f, 10}), true},
                    WalkableCase{"BoxTurned", rotatedSlab(aboutAxis(37, {0, 1, 0}), {10, 0.25f, 10}), true},
                    WalkableCase{"BoxOnItsSide", rotatedSlab(aboutAxis(90, {1, 0, 0}), {10, 10, 0.25f}), true},
                    WalkableCase{"BoxUpsideDown", rotatedSlab(aboutAxis(180, {0, 0, 1}), {10, 0.25f, 10}), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, NoGeometryIsAnError) {
  log::Capture capture;
  EXPECT_FALSE(NavMesh::build(NavGeometry{}));
  EXPECT_TRUE(capture.contains("navmesh build: no geometry"));
}

TEST(NavMeshBuild, GeometryWithNoDepthBuildsNothing) {
  NavGeometry wall;  // upright, in the plane z = 0
  wall.addTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
  log::Capture capture;
  EXPECT_FALSE(NavMesh::build(wall));
  EXPECT_TRUE(capture.contains("navmesh build: no walkable surface in 1 triangles"));
}

TEST(NavMeshBuild, NearestPointIsOnlyFoundWithinTheSearchBox) {
  const NavMesh mesh = buildOrFail(floorOf(20, 20));
  const std::optional<glm::vec3> above = mesh.nearestPoint({2, 1, -3});
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->y, 0.0f, test::kHeightError);
  // Eroded by the agent radius (and up to a cell more): the edge is 0.4 to 0.6 m in.
  const std::optional<glm::vec3> beside = mesh.nearestPoint({11, 0, 0});
  ASSERT_TRUE(beside);
  EXPECT_NEAR(beside->x, 9.5f, 0.11f);
  EXPECT_FALSE(mesh.nearestPoint({15, 0, 0}));
  EXPECT_FALSE(mesh.nearestPoint({0, 10, 0}));
}

// True when some point along the path comes closer than `clearance` to the block.
bool pathTouchesBlock(const NavPath& path, const glm::vec2& center, const glm::vec2& half,
                      float clearance) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      const glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x, p.z) - center) - half, 0.0f);
      if (glm::length(outside) < clearance) return true;
    }
  }
  return false;
}

TEST(NavMeshPath, GoesAroundAWallKeepingTheAgentRadiusClear) {
  NavGeometry geometry = floorOf(20, 20);
  addBlock(geometry, {0, 0}, {0.25f, 6}, 2.0f);
  const NavMesh mesh = buildOrFail(geometry);

  const NavPath path = mesh.findPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(flatDistance(path.corners.front(), {-5, 0, 0}), 0.01f);
  EXPECT_LT(flatDistance(path.corners.back(), {5, 0, 0}), 0.01f);
  // Round the wall's end, 6.4 m out: at least twice the hypotenuse of 5 and 6.4.
  EXPECT_GT(path.length(), 2.0f * std::hypot(5.0f, 6.4f) - 0.2f);
  EXPECT_LT(path.length(), 2.0f * std::hypot(5.0f, 6.6f) + 0.5f);
  EXPECT_FALSE(pathTouchesBlock(path, {0, 0}, {0.25f, 6}, 0.3f));
}

struct RoundCase {
  const char* name;
  glm::vec3 a, b;  // the capsule's segment; a sphere when equal
  float radius;
  glm::vec3 from, to;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundObstacles : public testing::TestWithParam<RoundCase> {};

float flatDistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec2 pa(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? glm::clamp(glm::dot(pa, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - t * ab);
}

TEST_P(RoundObstacles, PathsKeepTheAgentRadiusClearOfTheRoundSurface) {
  const RoundCase& c = GetParam();
  NavGeometry geometry = floorOf(20, 20);
  geometry.addCapsule(c.a, c.b, c.radius);
  const NavMesh mesh = buildOrFail(geometry);
  const NavPath path = mesh.findPath(c.from, c.to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  float clearance = std::numeric_limits<float>::infinity();
  for (size_t i = 1; i < path.corners.size(); ++i) {
    for (float t = 0; t <= 1.0f; t += 0.01f) {
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      clearance = std::min(clearance, flatDistanceToSegment(p, c.a, c.b));
    }
  }
  // The agent's 0.4 m, less half a cell of voxel rounding; and not much more than that.
  EXPECT_GT(clearance, c.radius + 0.3f);
  EXPECT_LT(clearance, c.radius * 1.2f + 0.7f);
  // The floor nearest its middle lies past its round surface.
  const glm::vec3 mid = (c.a + c.b) * 0.5f;
  const std::optional<glm::vec3> floor = mesh.nearestPoint({mid.x, 0, mid.z}, {c.radius + 1, 0.3f, c.radius + 1});
  ASSERT_TRUE(floor);
  EXPECT_GT(flatDistanceToSegment(*floor, c.a, c.b), c.radius + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundObstacles,
    testing::Values(RoundCase{"Boulder", {0, 1, 0}, {0, 1, 0}, 1.5f, {-6, 0, 0.5f}, {6, 0, 0.5f}},
                    RoundCase{"Pillar", {0, 0.5f, 0}, {0, 2.5f, 0}, 1.0f, {-6, 0, -0.5f}, {6, 0, 0.3f}},
                    RoundCase{"Log", {-3, 0.5f, 0}, {3, 0.5f, 0}, 0.5f, {1, 0, -5}, {-1, 0, 5}},
                    RoundCase{"Leaning", {-2, 0.5f, -2}, {2, 1.5f, 2}, 0.6f, {4, 0, -4}, {-4, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SolidCase {
  const char* name;
  std::function<void(NavGeometry&)> add;
  glm::vec3 probe;
  bool walkable;
};
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class Solids : public testing::TestWithParam<SolidCase> {};

TEST_P(Solids, TallSolidsAreSolidThroughoutAndKeepTheirTops) {
  NavGeometry geometry = floorOf(30, 30);
  GetParam().add(geometry);
  const NavMesh mesh = buildOrFail(geometry);
  const std::optional<glm::vec3> p = mesh.nearestPoint(GetParam().probe, {0.1f, 0.3f, 0.1f});
  const bool walkable = p && flatDistance(*p, GetParam().probe) < 0.05f;
  EXPECT_EQ(walkable, GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Solids,
    testing::Values(
        SolidCase{"InsideATallCrate", [](NavGeometry& g) { addBlock(g, {0, 0}, {3, 3}, 3.0f); }, {0, 0, 0}, false},
        SolidCase{"OnATallCrate", [](NavGeometry& g) { addBlock(g, {0, 0}, {3, 3}, 3.0f); }, {0, 3, 0}, true},
        SolidCase{"InsideABoulder", [](NavGeometry& g) { g.addSphere({0, 2.5f, 0}, 2.5f); }, {0, 0, 0}, false},
        // A 10 m ramp tilted by 20 degrees, its high end 3.4 m up: walkable along its top.
        SolidCase{"UpARamp",
                  [](NavGeometry& g) {
                    g.addBox({0, 1.55f, 0}, {5, 0.25f, 2}, aboutAxis(20, {0, 0, 1}));
                  },
                  {2, 1.55f + 2 * std::tan(glm::radians(20.0f)) + 0.25f / std::cos(glm::radians(20.0f)), 0}, true},
        SolidCase{"InARoomOfWalls",
                  [](NavGeometry& g) {
                    addBlock(g, {0, 4}, {4, 0.25f}, 3.0f);
                    addBlock(g, {0, -4}, {4, 0.25f}, 3.0f);
                    addBlock(g, {4, 0}, {0.25f, 4}, 3.0f);
                    addBlock(g, {-4, 0}, {0.25f, 4}, 3.0f);
                  },
                  {0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  glm::vec3 goal;
  NavPathStatus status;
  float nearest;  // how far from the goal the nearest reachable point is
  float tolerance;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PathEnds : public testing::TestWithParam<EndCase> {};

// The level: a floor with a 2 m platform (unreachable) and a 0.3 m step (reachable),
// a 0.6 m step (too high to climb), each 4 m square.
NavMesh stepsLevel() {
  NavGeometry geometry = floorOf(30, 30);
  addBlock(geometry, {8, 8}, {2, 2}, 2.0f);
  addBlock(geometry, {8, -8}, {2, 2}, 0.3f);
  addBlock(geometry, {-8, -8}, {2, 2}, 0.6f);
  return buildOrFail(geometry);
}

TEST_P(PathEnds, EndsAtTheReachablePointNearestTheGoal) {
  const EndCase& c = GetParam();
  const NavMesh mesh = stepsLevel();
  const NavPath path = mesh.findPath({0, 0, 0}, c.goal);
  EXPECT_EQ(path.status, c.status);
  if (c.status == NavPathStatus::None) {
    EXPECT_TRUE(path.corners.empty());
    return;
  }
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(glm::distance(path.corners.back(), c.goal), c.nearest, c.tolerance)
      << "ends at " << path.corners.back().x << ", " << path.corners.back().y << ", "
      << path.corners.back().z;
}

INSTANTIATE_TEST_SUITE_P(
    Goals, PathEnds,
    testing::Values(
        EndCase{"OnTheFloor", {3, 0, 4}, NavPathStatus::Complete, 0, test::kHeightError},
        // The floor's eroded edge is about 14.5 m out.
        EndCase{"PastTheEdge", {17, 0, 0}, NavPathStatus::Complete, 2.5f, 0.15f},
        EndCase{"UpALowStep", {8, 0.3f, -8}, NavPathStatus::Complete, 0, test::kHeightError},
        // The tops of the high step and the platform are islands: the path stops on
        // the floor at the middle of a side, about 2.5 m out from the centre.
        // Edges follow the voxels to within a quarter metre.
        EndCase{"UpAHighStep", {-8, 0.6f, -8}, NavPathStatus::Partial, std::hypot(2.5f, 0.6f), 0.25f},
        EndCase{"OnAPlatform", {8, 2, 8}, NavPathStatus::Partial, std::hypot(2.5f, 2.0f), 0.25f},
        EndCase{"FarAway", {0, 0, 40}, NavPathStatus::None, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshPath, NoPathFromOffTheMesh) {
  const NavMesh mesh = buildOrFail(floorOf(20, 20));
  EXPECT_EQ(mesh.findPath({0, 30, 0}, {1, 0, 1}).status, NavPathStatus::None);
}

// The polygons cover the walkable ground and nothing else: the floor less its
// agent-radius border and the block grown by the radius, all wound the same way.
TEST(NavMeshPolygons, CoverTheWalkableGroundOnly) {
  NavGeometry geometry = floorOf(20, 20);
  addBlock(geometry, {0, 0}, {1, 1}, 2.0f);
  const NavMesh mesh = buildOrFail(geometry);
  const std::vector<std::vector<glm::vec3>> polygons = mesh.polygons();
  ASSERT_EQ(static_cast<int>(polygons.size()), mesh.polygonCount());

  float area = 0.0f;
  int clockwise = 0;
  for (const std::vector<glm::vec3>& polygon : polygons) {
    ASSERT_GE(polygon.size(), 3u);
    float twice = 0.0f;  // shoelace, in the ground plane
    for (size_t i = 0; i < polygon.size(); ++i) {
      const glm::vec3& a = polygon[i];
      const glm::vec3& b = polygon[(i + 1) % polygon.size()];
      twice += a.x * b.z - b.x * a.z;
      EXPECT_NEAR(a.y, 0.0f, 0.2f);
      EXPECT_FALSE(std::abs(a.x) < 1.1f && std::abs(a.z) < 1.1f) << "a corner inside the grown block";
    }
    clockwise += twice < 0.0f;
    area += std::abs(twice) / 2.0f;
  }
  EXPECT_TRUE(clockwise == 0 || clockwise == static_cast<int>(polygons.size()));
  const float radius = NavBuildSettings{}.agentRadius;
  const float walkable = std::pow(20.0f - 2 * radius, 2.0f) - std::pow(2.0f + 2 * radius, 2.0f);
  EXPECT_NEAR(area, walkable, 0.02f * walkable);
}

TEST(NavMeshSerialize, RoundTripKeepsPathsAndSettings) {
  NavGeometry geometry = floorOf(20, 20);
  addBlock(geometry, {0, 0}, {0.25f, 6}, 2.0f);
  NavBuildSettings settings;
  settings.agentRadius = 0.6f;
  const std::optional<NavMesh> built = NavMesh::build(geometry, settings);
  ASSERT_TRUE(built);

  const std::vector<uint8_t> bytes = built->serialize();
  const std::optional<NavMesh> loaded = NavMesh::deserialize(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
  EXPECT_FLOAT_EQ(loaded->settings().agentRadius, 0.6f);
  const NavPath a = built->findPath({-5, 0, 0}, {5, 0, 0});
  const NavPath b = loaded->findPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(a.corners.size(), b.corners.size());
  for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
}

TEST(NavMeshSerialize, RejectsBytesThatAreNotAMesh) {
  const std::vector<uint8_t> good = buildOrFail(floorOf(10, 10)).serialize();
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> wrongMagic = good;
  wrongMagic[0] = 'X';
  // The tile inside keeps Detour's own magic number ('DNAV', little-endian).
  std::vector<uint8_t> damagedTile = good;
  const std::string_view detourMagic = "VAND";
  const auto at = std::search(damagedTile.begin(), damagedTile.end(), detourMagic.begin(), detourMagic.end());
  ASSERT_NE(at, damagedTile.end());
  *at ^= 0xff;
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, truncated, wrongMagic, damagedTile}) {
    EXPECT_FALSE(NavMesh::deserialize(bytes));
  }
}

}  // namespace
}  // namespace lamplight
