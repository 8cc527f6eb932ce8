/*
 * Checks how agents in a crowd walk over a navmesh, by stepping simulated time and reading back
 * positions, speeds, headings and path state. A test builds a floor, in some cases with blocks on
 * it, makes a crowd from the mesh, adds agents and sends them to goals. runCrowd then steps the
 * crowd, and its per-step callback gathers extremes such as the closest approach, which the end
 * state alone would not show. The resending test runs its own loop instead, because it has to set
 * the destination before each step. The tables of cases run one test body over several layouts,
 * and their expected distances follow from the sizes of the floor and blocks.
 */
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "NavFixtures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lamplight {
namespace {

using test::addBlock;
using test::buildOrFail;
using test::flatDistance;
using test::floorOf;
using test::kStep;
using test::runCrowd;

// Serves both as the distance reported while a path is pending and as the start value for running
// minima, so the first sample always replaces it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 30 m floor split by a 12 m wall along z at x = 0.
NavMesh wallLevel() {
  NavGeometry geometry = floorOf(30, 30);
  // Half extents: the wall spans z from -6 to 6, which leaves 9 m of floor beyond each end to walk
  // round.
  addBlock(geometry, {0, 0}, {0.25f, 6}, 2.0f);
  return buildOrFail(geometry);
}

// Ground-plane distance to the wall of wallLevel, zero inside it. The half extents here must match
// that block. An axis on which the point lies within the wall adds nothing: x = 3, z = 10 gives
// (2.75, 4), so about 4.85, while x = 3, z = 0 gives 2.75.
float distanceToWall(const glm::vec3& p) {
  const glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(0.25f, 6), 0.0f);
  return glm::length(outside);
}

class StoppingDistance : public testing::TestWithParam<float> {};

TEST_P(StoppingDistance, ReachesAGoalBehindAWallAndHaltsAtItsStoppingDistance) {
  const NavMesh mesh = wallLevel();
  NavCrowd crowd(mesh);
  NavAgentParams params;
  params.stoppingDistance = GetParam();
  const NavAgentId agent = crowd.addAgent({-5, 0, 0}, params);
  const glm::vec3 goal{5, 0, 0};
  ASSERT_TRUE(crowd.setDestination(agent, goal));
  // The destination is accepted at once but the route is not there until the crowd is updated, so
  // the distance left reads as infinite rather than as a small number that could pass for arrival.
  EXPECT_TRUE(crowd.pathPending(agent));
  EXPECT_EQ(crowd.remainingDistance(agent), kInf);

  float clearance = kInf;
  // The callback runs after every step and before the arrival check, so the arriving step is
  // sampled too.
  const float took = runCrowd(crowd, 10, [&] { return crowd.reached(agent); },
                              [&] { clearance = std::min(clearance, distanceToWall(crowd.position(agent))); });
  ASSERT_TRUE(crowd.reached(agent));
  EXPECT_GT(took, 4.0f);  // the way round is about 16 m at 3.5 m/s
  // Under the 0.4 m radius, as voxel rounding can take a little of the margin.
  EXPECT_GT(clearance, 0.3f);

  // Halts there and stays, still holding its path.
  runCrowd(crowd, 1, {});
  // Taken after a second of settling, so the next second measures drift at rest and not the last
  // of the braking.
  const glm::vec3 rest = crowd.position(agent);
  runCrowd(crowd, 1, {});
  EXPECT_LT(glm::distance(crowd.position(agent), rest), 0.01f);
  EXPECT_LT(glm::length(crowd.velocity(agent)), 0.01f);
  EXPECT_TRUE(crowd.hasPath(agent));
  EXPECT_TRUE(crowd.reached(agent));
  const float left = flatDistance(rest, goal);
  EXPECT_LE(left, GetParam() + 0.06f);
  // Keeps the agent from halting too early: at 2 m it must rest between 1.75 and 2.06 m from the
  // goal. At a stopping distance of 0 the lower bound is negative and only the upper one counts.
  EXPECT_GE(left, GetParam() - 0.25f);
  // Past the wall's end the last leg is straight, so the distance along the path equals the flat
  // distance.
  EXPECT_NEAR(crowd.remainingDistance(agent), left, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistance, testing::Values(0.0f, 0.5f, 2.0f));

TEST(NavCrowd, WithoutAutoBrakingItKeepsItsSpeedToTheStoppingDistanceAndHaltsThere) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  NavAgentParams params;
  params.stoppingDistance = 2.0f;
  params.autoBraking = false;
  const NavAgentId agent = crowd.addAgent({-10, 0, 0}, params);
  const glm::vec3 goal{6, 0, 0};
  ASSERT_TRUE(crowd.setDestination(agent, goal));
  float lastSpeed = 0.0f;
  // The callback also runs on the step that arrives, when the velocity is already zero. Keeping
  // the old value there leaves the speed of the step before.
  runCrowd(crowd, 10, [&] { return crowd.reached(agent); },
           [&] { lastSpeed = crowd.reached(agent) ? lastSpeed : glm::length(crowd.velocity(agent)); });
  ASSERT_TRUE(crowd.reached(agent));
  EXPECT_GT(lastSpeed, 0.95f * params.speed);  // still at full speed the step before
  EXPECT_EQ(crowd.velocity(agent), glm::vec3(0.0f));
  const glm::vec3 rest = crowd.position(agent);
  runCrowd(crowd, 1, {});
  EXPECT_LT(glm::distance(crowd.position(agent), rest), 0.01f);
  EXPECT_NEAR(flatDistance(rest, goal), 2.0f, 0.1f);
  EXPECT_TRUE(crowd.reached(agent));
}

TEST(NavCrowd, DisabledAgentStandsStillIsNotAvoidedAndResumesCleanly) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  const NavAgentId agent = crowd.addAgent({-5, 0, 0}, {});
  ASSERT_TRUE(crowd.setDestination(agent, {5, 0, 0}));
  runCrowd(crowd, 1, {});
  const glm::vec3 stop = crowd.position(agent);
  // Makes sure the agent is under way, so that disabling it has a real walk to interrupt.
  ASSERT_GT(flatDistance(stop, {-5, 0, 0}), 2.0f);

  // Disabling drops the path and the destination, and new destinations are refused until the agent
  // is enabled again.
  crowd.setEnabled(agent, false);
  EXPECT_FALSE(crowd.enabled(agent));
  EXPECT_FALSE(crowd.hasPath(agent));
  EXPECT_FALSE(crowd.destination(agent));
  EXPECT_FALSE(crowd.setDestination(agent, {5, 0, 5}));
  EXPECT_EQ(crowd.velocity(agent), glm::vec3(0.0f));

  // Another agent walks straight through the spot where it stands.
  const NavAgentId other = crowd.addAgent(stop + glm::vec3(0, 0, -4), {});
  // The straight line to this goal runs through the standing agent. Were it still avoided, the
  // walker would swerve and not come within 0.1 m of the spot.
  ASSERT_TRUE(crowd.setDestination(other, stop + glm::vec3(0, 0, 4)));
  float closest = kInf;
  runCrowd(crowd, 5, [&] { return crowd.reached(other); },
           [&] { closest = std::min(closest, flatDistance(crowd.position(other), stop)); });
  EXPECT_TRUE(crowd.reached(other));
  EXPECT_LT(closest, 0.1f);
  // Compared exactly: steps must not move a disabled agent at all, not even by a nudge from the
  // one passing through.
  EXPECT_EQ(crowd.position(agent), stop);

  // Enabled again: from where it stands, going nowhere until told.
  crowd.setEnabled(agent, true);
  EXPECT_TRUE(crowd.enabled(agent));
  EXPECT_LT(glm::distance(crowd.position(agent), stop), 0.05f);
  EXPECT_FALSE(crowd.hasPath(agent));
  runCrowd(crowd, 1, {});
  EXPECT_LT(glm::distance(crowd.position(agent), stop), 0.05f);
  ASSERT_TRUE(crowd.setDestination(agent, {-5, 0, 5}));
  runCrowd(crowd, 5, [&] { return crowd.reached(agent); });
  EXPECT_LT(flatDistance(crowd.position(agent), {-5, 0, 5}), 0.1f);
}

struct Crossing {
  const char* name;
  glm::vec3 fromA, toA, fromB, toB;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

class Crossings : public testing::TestWithParam<Crossing> {};

TEST_P(Crossings, AgentsKeepApartAndBothArrive) {
  const Crossing& c = GetParam();
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  const NavAgentId a = crowd.addAgent(c.fromA, {});
  const NavAgentId b = crowd.addAgent(c.fromB, {});
  ASSERT_TRUE(crowd.setDestination(a, c.toA));
  ASSERT_TRUE(crowd.setDestination(b, c.toB));
  float closest = kInf;
  // Waits for both, so the closest approach covers the whole of both walks.
  runCrowd(crowd, 10, [&] { return crowd.reached(a) && crowd.reached(b); },
           [&] { closest = std::min(closest, flatDistance(crowd.position(a), crowd.position(b))); });
  EXPECT_TRUE(crowd.reached(a));
  EXPECT_TRUE(crowd.reached(b));
  // Radii of 0.4 each: touching is 0.8 apart.
  EXPECT_GT(closest, 0.7f);
}

// Head on, both share one line; across, both are 5 m from the origin and would meet there. When
// overtaking, the goals lie 1 m apart, more than the 0.8 m at which agents touch, so both can rest
// on their own.
INSTANTIATE_TEST_SUITE_P(
    Ways, Crossings,
    testing::Values(Crossing{"HeadOn", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {-5, 0, 0}},
                    Crossing{"Across", {-5, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 0, 5}},
                    Crossing{"Overtaking", {-5, 0, 0}, {5, 0, 0}, {-3, 0, 0}, {5, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OffMesh {
  const char* name;
  glm::vec3 goal;
  float nearest;  // how far from the goal the nearest reachable point is
  float tolerance;
};
void PrintTo(const OffMesh& c, std::ostream* os) { *os << c.name; }

class OffMeshGoals : public testing::TestWithParam<OffMesh> {};

TEST_P(OffMeshGoals, AgentGoesToTheNearestReachablePoint) {
  const OffMesh& c = GetParam();
  NavGeometry geometry = floorOf(30, 30);
  addBlock(geometry, {5, 5}, {2, 2}, 3.0f);    // solid, its top out of reach
  addBlock(geometry, {-8, 8}, {2, 2}, 2.0f);   // a platform, its top out of reach
  const NavMesh mesh = buildOrFail(geometry);
  NavCrowd crowd(mesh);
  const NavAgentId agent = crowd.addAgent({0, 0, 0}, {});
  ASSERT_TRUE(crowd.setDestination(agent, c.goal));
  runCrowd(crowd, 10, [&] { return crowd.reached(agent); });
  ASSERT_TRUE(crowd.reached(agent));
  // Measured in three dimensions, so a goal in the air or on a platform counts its height as well.
  EXPECT_NEAR(glm::distance(crowd.position(agent), c.goal), c.nearest, c.tolerance);
}

// With about 0.5 m of erosion, the floor ends at 14.5, which is 2.5 m short of x = 17. The block's
// nearest face to z = 6.5 is at 7, so the agent stops near 7.5, 1 m off. The platform's foot is 2
// + 0.5 m out from its centre and 2 m below the goal.
INSTANTIATE_TEST_SUITE_P(
    Goals, OffMeshGoals,
    // Edges are eroded by 0.4 to 0.6 m; arrival is within 0.05 m.
    testing::Values(OffMesh{"PastTheEdge", {17, 0, 2}, 2.5f, 0.15f},
                    OffMesh{"InsideABlock", {5.5f, 0, 6.5f}, 1.0f, 0.15f},
                    OffMesh{"InTheAir", {-2, 1.5f, -3}, 1.5f, 0.1f},
                    // At the platform's foot, in the middle of a side.
                    OffMesh{"OnAPlatform", {-8, 2, 8}, std::hypot(2.5f, 2.0f), 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavCrowd, DestinationFarFromTheMeshIsRefused) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  const NavAgentId agent = crowd.addAgent({0, 0, 0}, {});
  ASSERT_TRUE(crowd.setDestination(agent, {3, 0, 3}));
  EXPECT_FALSE(crowd.setDestination(agent, {50, 0, 0}));
  // A refused destination leaves the earlier one in force.
  EXPECT_EQ(crowd.destination(agent), glm::vec3(3, 0, 3));
}

// How the target moves while it is re-sent every step.
enum class Resend { Fixed, Jitter, Drift };

class Resending : public testing::TestWithParam<Resend> {};

// Target for a given step. Jitter hops 4 cm between steps; Drift moves 2 cm a step from z = -3 and
// stays at z = 0 from step 150 on.
glm::vec3 resentTarget(Resend how, int step) {
  switch (how) {
    case Resend::Fixed: return {10, 0, 0};
    case Resend::Jitter: return {10, 0, step % 2 == 0 ? 0.02f : -0.02f};
    // Moves 1 m/s for three seconds, so the path is replanned every few steps.
    case Resend::Drift: return {10, 0, -3 + 0.02f * static_cast<float>(std::min(step, 150))};
  }
  return {};
}

TEST_P(Resending, ReSendingEveryStepKeepsTheAgentAtFullSpeed) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd sentOnce(mesh);
  const NavAgentId reference = sentOnce.addAgent({-10, 0, 0}, {});
  ASSERT_TRUE(sentOnce.setDestination(reference, resentTarget(GetParam(), 0)));
  // Time for the same walk with a single send, the yardstick for the targets that stay in place.
  const float referenceTime = runCrowd(sentOnce, 15, [&] { return sentOnce.reached(reference); });

  NavCrowd crowd(mesh);
  const NavAgentId agent = crowd.addAgent({-10, 0, 0}, {});
  int step = 0;
  int replans = 0;
  float slowest = kInf;
  float t = 0.0f;
  while (t < 15.0f && !crowd.reached(agent)) {
    ASSERT_TRUE(crowd.setDestination(agent, resentTarget(GetParam(), step++)));
    // Read between sending and updating, since the update is what plans the path. Each send that
    // asks for a new route adds one.
    replans += crowd.pathPending(agent);
    crowd.update(kStep);
    t += kStep;
    // Between getting up to speed and braking for the end.
    if (t > 0.6f && flatDistance(crowd.position(agent), resentTarget(GetParam(), step)) > 2.0f) {
      slowest = std::min(slowest, glm::length(crowd.velocity(agent)));
    }
  }
  ASSERT_TRUE(crowd.reached(agent));
  EXPECT_GT(slowest, 0.95f * NavAgentParams{}.speed);
  if (GetParam() == Resend::Drift) {
    // Replanned only once the target has moved a few centimetres.
    EXPECT_GT(replans, 10);
    EXPECT_LT(replans, step / 2);
  } else {
    // The one plan is the first send; repeats within the jitter must not ask for another.
    EXPECT_EQ(replans, 1);
    EXPECT_NEAR(t, referenceTime, 0.1f);
  }
}

// Test names may hold only letters, digits and underscores, and an enum class has no printable
// name of its own.
std::string resendName(const testing::TestParamInfo<Resend>& info) {
  switch (info.param) {
    case Resend::Fixed: return "Fixed";
    case Resend::Jitter: return "Jitter";
    case Resend::Drift: return "Drift";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Targets, Resending, testing::Values(Resend::Fixed, Resend::Jitter, Resend::Drift),
                         resendName);

// Signed shortest turn in degrees, from -180 up to but not including 180. Adding 540, a full turn
// plus the 180 taken off again, keeps the fmod argument positive for headings within 0 to 360.
// From 350 to 10: -340 + 540 = 200, less 180 is 20. From 90 to 300: 750 wraps to 30, less 180 is
// -150.
float headingDelta(float from, float to) {
  return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}

struct Turn {
  const char* name;
  float startHeading;
  float towardHeading;
};
void PrintTo(const Turn& c, std::ostream* os) { *os << c.name; }

class Turns : public testing::TestWithParam<Turn> {};

TEST_P(Turns, FacingTurnsTheShortWayAtTheTurningSpeed) {
  const Turn& c = GetParam();
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  NavAgentParams params;
  params.angularSpeed = 90.0f;
  const NavAgentId agent = crowd.addAgent({0, 0, 0}, params, c.startHeading);
  EXPECT_FLOAT_EQ(crowd.heading(agent), c.startHeading);
  const float rad = glm::radians(c.towardHeading);
  // Heading 0 looks along +z and 90 along +x, hence sine for x and cosine for z.
  ASSERT_TRUE(crowd.setDestination(agent, glm::vec3(std::sin(rad), 0, std::cos(rad)) * 10.0f));

  const float turn = headingDelta(c.startHeading, c.towardHeading);
  float last = c.startHeading;
  float widest = 0.0f;
  runCrowd(crowd, 3, {}, [&] {
    const float now = crowd.heading(agent);
    // At 90 degrees a second, a 0.02 s step may turn 1.8 degrees at most.
    EXPECT_LE(std::abs(headingDelta(last, now)), 90.0f * kStep + 1e-3f);
    // Turning the long way would swing up to 180 degrees from the start before coming round, which
    // the final heading alone would hide.
    widest = std::max(widest, std::abs(headingDelta(c.startHeading, now)));
    last = now;
  });
  EXPECT_NEAR(headingDelta(crowd.heading(agent), c.towardHeading), 0.0f, 1.0f);
  EXPECT_LE(widest, std::abs(turn) + 1.0f);
}

// The expected turns are 90, 20 and -150 degrees. The largest takes about 1.7 s, well inside the 3
// s run.
INSTANTIATE_TEST_SUITE_P(Headings, Turns,
                         testing::Values(Turn{"QuarterRight", 0, 90}, Turn{"AcrossNorth", 350, 10},
                                         Turn{"HalfLeft", 90, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavCrowd, StoppedAgentBrakesKeepsItsPathAndGoesOnWhenLetGo) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  const NavAgentParams params;
  const NavAgentId agent = crowd.addAgent({-10, 0, 0}, params);
  ASSERT_TRUE(crowd.setDestination(agent, {10, 0, 0}));
  runCrowd(crowd, 1.5f, {});
  const glm::vec3 braking = crowd.position(agent);
  const float speed = glm::length(crowd.velocity(agent));
  // The braking bound below is worked out from this speed, so the agent has to be at full speed
  // first.
  ASSERT_NEAR(speed, params.speed, 0.05f);

  crowd.setStopped(agent, true);
  runCrowd(crowd, 1, {});
  EXPECT_TRUE(crowd.stopped(agent));
  EXPECT_LT(glm::length(crowd.velocity(agent)), 0.01f);
  // Braking distance at constant deceleration, v² / 2a, with 5 cm to spare for the fixed steps.
  EXPECT_LE(flatDistance(crowd.position(agent), braking), speed * speed / (2 * params.acceleration) + 0.05f);
  EXPECT_TRUE(crowd.hasPath(agent));
  // Standing still is not arrival: a stopped agent is still short of its goal.
  EXPECT_FALSE(crowd.reached(agent));

  crowd.setStopped(agent, false);
  runCrowd(crowd, 10, [&] { return crowd.reached(agent); });
  EXPECT_LT(flatDistance(crowd.position(agent), {10, 0, 0}), 0.1f);
}

TEST(NavCrowd, WarpPlacesTheAgentOnTheMeshWithoutADestination) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  NavCrowd crowd(mesh);
  const NavAgentId agent = crowd.addAgent({0, 0, 0}, {});
  ASSERT_TRUE(crowd.setDestination(agent, {10, 0, 0}));
  runCrowd(crowd, 0.5f, {});

  EXPECT_TRUE(crowd.warp(agent, {-4, 1, 6}));
  // The requested point is 1 m above the floor, and the agent is put down on the mesh below it.
  EXPECT_LT(glm::distance(crowd.position(agent), {-4, 0, 6}), test::kHeightError);
  EXPECT_FALSE(crowd.destination(agent));
  runCrowd(crowd, 0.5f, {});
  // Half a second later it is still there, so nothing of the old route pulls it on.
  EXPECT_LT(glm::distance(crowd.position(agent), {-4, 0, 6}), test::kHeightError);
  EXPECT_FALSE(crowd.warp(agent, {0, 20, 0}));
}

TEST(NavCrowd, AgentIdsStopNamingRemovedAgents) {
  const NavMesh mesh = buildOrFail(floorOf(30, 30));
  // Room for two agents only, so the third is refused and a later one can fit only once a place is
  // freed.
  NavCrowd crowd(mesh, 2);
  const NavAgentId first = crowd.addAgent({0, 0, 0}, {});
  const NavAgentId second = crowd.addAgent({2, 0, 0}, {});
  {
    log::Capture capture;
    EXPECT_FALSE(crowd.addAgent({4, 0, 0}, {}));
    EXPECT_TRUE(capture.contains("nav crowd is full (2 agents)"));
  }
  crowd.removeAgent(first);
  EXPECT_FALSE(crowd.contains(first));
  EXPECT_FALSE(crowd.setDestination(first, {3, 0, 3}));
  EXPECT_EQ(crowd.position(first), glm::vec3(0.0f));

  const NavAgentId reused = crowd.addAgent({-3, 0, 0}, {});
  ASSERT_TRUE(reused);
  // The new agent takes the place that was freed, yet its id must differ, or a holder of the old
  // id would steer a stranger.
  EXPECT_NE(reused, first);
  EXPECT_FALSE(crowd.contains(first));
  EXPECT_TRUE(crowd.contains(second));
  EXPECT_EQ(crowd.agentCount(), 2);
  EXPECT_LT(flatDistance(crowd.position(reused), {-3, 0, 0}), 0.01f);
}

TEST(NavCrowd, AgentsOutliveTheMeshObjectTheyWereBuiltOn) {
  // Kept in an optional so that the mesh object can be destroyed while the crowd lives on.
  std::optional<NavMesh> mesh = NavMesh::build(floorOf(30, 30));
  ASSERT_TRUE(mesh);
  NavCrowd crowd(*mesh);
  const NavAgentId agent = crowd.addAgent({0, 0, 0}, {});
  mesh.reset();
  // Planning and walking both happen after the mesh object is gone, so the crowd must itself keep
  // alive what it needs of the mesh.
  ASSERT_TRUE(crowd.setDestination(agent, {5, 0, 0}));
  runCrowd(crowd, 5, [&] { return crowd.reached(agent); });
  EXPECT_TRUE(crowd.reached(agent));
}

}  // namespace
}  // namespace lamplight
