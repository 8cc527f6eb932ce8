/*
 * Walks agents over small generated levels and checks where they go, how fast, and what they keep
 * when something changes under them. Activating a level enables its surface, which builds a
 * navmesh and a crowd; enabled agents standing on it join that crowd, and only then do they accept
 * a destination. Most measurements are taken step by step in a callback to runEngine, because the
 * end position alone would not show a stall, a collision or a clipped wall.
 */
#include "platform/core/Log.h"
#include "platform/nav/Nav.h"
#include "NavComponentFixtures.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lamplight {
namespace {

using test::addBlock;
using test::agentAt;
using test::arrived;
using test::flatDistance;
using test::floorOf;
using test::levelWith;
using test::runEngine;

// Serves as the start value for minima and as the mark for "has not arrived yet".
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 30 m floor split by a 12 m wall along z at x = 0.
NavGeometry wallLevel() {
  NavGeometry geometry = floorOf(30, 30);
  // The wall is given by its half extents, and distanceToWall repeats the same numbers, so the two
  // must change together.
  addBlock(geometry, {0, 0}, {0.25f, 6}, 2.0f);
  return geometry;
}

// Ground distance from a point to the wall's rectangle: what exceeds the half extents on each
// axis, with negatives cut to zero. For x = 3.25, z = 10 that is (3, 4), so 5; inside the wall it
// is 0.
float distanceToWall(const glm::vec3& p) {
  const glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(0.25f, 6), 0.0f);
  return glm::length(outside);
}

// Degrees from +z towards +x, so facing +x is 90; the result lies between -180 and 180.
float headingOf(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

class AgentStoppingDistance : public testing::TestWithParam<float> {};

TEST_P(AgentStoppingDistance, WalksItsObjectAroundAWallAndStopsAtItsStoppingDistance) {
  Engine engine;
  Object& level = levelWith(engine, wallLevel());
  // Created before the level is active and 0.3 m above the floor, so that joining later must also
  // bring it down to the mesh.
  NavMeshAgent& agent = agentAt(engine, {-5, 0.3f, 0});
  agent.stoppingDistance = GetParam();
  EXPECT_FALSE(agent.isOnNavMesh());  // no surface enabled yet
  level.setActive(true);
  ASSERT_TRUE(agent.isOnNavMesh());
  Transform& body = agent.transform();
  // Placed on the mesh at once.
  EXPECT_LT(std::abs(body.position().y), test::kHeightError);

  const glm::vec3 goal{5, 0, 0};
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_EQ(agent.destination(), goal);
  float clearance = kInf;
  bool facedMotion = true;
  const float took = runEngine(engine, 12, [&] { return arrived(agent); }, [&] {
    clearance = std::min(clearance, distanceToWall(body.position()));
    const glm::vec3 v = agent.velocity();
    // At low speed the direction of the velocity says little, so the heading is only compared near
    // full speed.
    if (glm::length(glm::vec2(v.x, v.z)) > 3.0f) {
      const float along = glm::degrees(std::atan2(v.x, v.z));
      // Wraps the difference into -180 to 180 before taking its size. Heading 170 against -170
      // differs by 340; 340 + 540 leaves 160 after fmod, and less 180 that is -20, a gap of 20.
      const float gap = std::abs(std::fmod(headingOf(body) - along + 540.0f, 360.0f) - 180.0f);
      facedMotion = facedMotion && gap < 45.0f;
    }
  });
  ASSERT_TRUE(arrived(agent)) << "remaining " << agent.remainingDistance();
  EXPECT_GT(took, 4.0f);  // the way round is about 16 m at 3.5 m/s
  EXPECT_GT(clearance, 0.3f);
  EXPECT_TRUE(facedMotion);

  const glm::vec3 rest = body.position();
  runEngine(engine, 1, {});
  EXPECT_LT(glm::distance(body.position(), rest), 0.01f);
  const float left = flatDistance(rest, goal);
  // The agent may rest slightly inside its stopping distance but hardly outside it: for 1.5 m,
  // between 1.25 and 1.56 m from the goal. For 0 the lower bound is negative and has no effect.
  EXPECT_LE(left, GetParam() + 0.06f);
  EXPECT_GE(left, GetParam() - 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Distances, AgentStoppingDistance, testing::Values(0.0f, 1.5f));

struct SwitchOff {
  const char* name;
  std::function<void(NavMeshAgent&, bool)> set;
};
// gtest finds this overload by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const SwitchOff& c, std::ostream* os) { *os << c.name; }

class AgentSwitchedOff : public testing::TestWithParam<SwitchOff> {};

TEST_P(AgentSwitchedOff, StandsStillAndKeepsNoStalePathWhenSwitchedOnAgain) {
  Engine engine;
  levelWith(engine, floorOf(30, 30)).setActive(true);
  NavMeshAgent& agent = agentAt(engine, {-8, 0, 0});
  NavMeshAgent& other = agentAt(engine, {-8, 0, 3}, "Other");
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  ASSERT_TRUE(other.SetDestination({8, 0, 3}));
  runEngine(engine, 1.5f, {});
  const glm::vec3 stop = agent.transform().position();
  // The agent must be well under way before it is switched off, or a path left over by mistake
  // would not show.
  ASSERT_GT(flatDistance(stop, {-8, 0, 0}), 3.0f);

  GetParam().set(agent, false);
  // These hold straight after the switch, before any step has run.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  runEngine(engine, 1, {});
  EXPECT_EQ(agent.transform().position(), stop);
  EXPECT_GT(flatDistance(other.transform().position(), stop), 2.0f);  // the other walks on

  GetParam().set(agent, true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  // Without a path the destination reads as the agent's own position, so the old goal is not kept.
  EXPECT_EQ(agent.destination(), agent.transform().position());
  runEngine(engine, 1, {});
  EXPECT_LT(glm::distance(agent.transform().position(), stop), 0.05f);

  ASSERT_TRUE(agent.SetDestination({-8, 0, -6}));
  runEngine(engine, 6, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {-8, 0, -6}), 0.1f);
}

// Runs the same test with the component disabled and with its whole object deactivated. The names
// become part of the test names, so they must be unique and plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, AgentSwitchedOff,
    testing::Values(SwitchOff{"Component", [](NavMeshAgent& a, bool on) { a.setEnabled(on); }},
                    SwitchOff{"Object", [](NavMeshAgent& a, bool on) { a.object().setActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends its agent's destination every physics step, as the bots do.
class Chaser : public Component {
 public:
  // An empty or destroyed target makes the step do nothing. The agent lookup below is not checked,
  // so this component belongs on an object that has a NavMeshAgent.
  Ref<Transform> target;
  void fixedUpdate() override {
    if (target) getComponent<NavMeshAgent>()->SetDestination(target->position());
  }
};

// Two walks mirrored about z = 0 round the same wall, one sent a single time and one sent again in
// every physics step. Since their routes are equally long, they should take the same time.
TEST(NavMeshAgent, ReSendingTheSameDestinationEveryStepDoesNotStallIt) {
  Engine engine;
  levelWith(engine, wallLevel()).setActive(true);
  Object& goal = engine.createObject("Goal");
  goal.transform().setPosition({6, 0, 2});

  NavMeshAgent& once = agentAt(engine, {-6, 0, 2}, "Once");
  ASSERT_TRUE(once.SetDestination(goal.transform().position()));
  NavMeshAgent& resent = agentAt(engine, {-6, 0, -2}, "Resent");
  resent.object().addComponent<Chaser>().target = goal.transform();
  // Moved only after the first agent got its destination, which therefore stays at z = 2. The
  // chaser reads the target when the steps run and so goes to z = -2.
  goal.transform().setPosition({6, 0, -2});

  float onceTook = kInf, resentTook = kInf, t = 0;
  float slowest = kInf;
  runEngine(engine, 15, [&] { return onceTook < kInf && resentTook < kInf; }, [&] {
    t += test::kStep;
    if (onceTook == kInf && arrived(once)) onceTook = t;
    if (resentTook == kInf && arrived(resent)) resentTook = t;
    const float left = flatDistance(resent.transform().position(), goal.transform().position());
    // Leaves out the first 0.6 s of speeding up and the last 2 m of slowing down, so that what
    // remains is a dip caused by the resending.
    if (t > 0.6f && left > 2.0f) slowest = std::min(slowest, glm::length(resent.velocity()));
  });
  ASSERT_LT(onceTook, kInf);
  ASSERT_LT(resentTook, kInf);
  EXPECT_NEAR(resentTook, onceTook, 0.1f);
  EXPECT_GT(slowest, 0.9f * resent.speed);
}

TEST(NavMeshAgent, TwoAgentsCrossingKeepClearOfEachOther) {
  Engine engine;
  levelWith(engine, floorOf(30, 30)).setActive(true);
  NavMeshAgent& a = agentAt(engine, {-6, 0, 0}, "A");
  // The 0.1 m offset keeps the two from meeting exactly head on.
  NavMeshAgent& b = agentAt(engine, {6, 0, 0.1f}, "B");
  ASSERT_TRUE(a.SetDestination({6, 0, 0}));
  ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
  float closest = kInf;
  runEngine(engine, 10, [&] { return arrived(a) && arrived(b); }, [&] {
    closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
  });
  EXPECT_TRUE(arrived(a));
  EXPECT_TRUE(arrived(b));
  // Radii of 0.5 each: touching is 1 m apart.
  EXPECT_GT(closest, 0.9f);
}

TEST(NavMeshAgent, SettingsApplyWhileItWalks) {
  Engine engine;
  levelWith(engine, floorOf(40, 10)).setActive(true);
  NavMeshAgent& agent = agentAt(engine, {-18, 0, 0});
  agent.updateRotation = false;
  // Faces -x while the walk goes to +x, so any turning by the agent would show. The 36 m route is
  // long enough that the runs below, about 17 m in all, do not reach its end, where it would slow
  // down.
  const glm::quat turned = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
  agent.transform().setRotation(turned);
  ASSERT_TRUE(agent.SetDestination({18, 0, 0}));
  runEngine(engine, 1.5f, {});
  EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.05f);

  agent.setSpeed(1.5f);
  runEngine(engine, 1, {});
  EXPECT_NEAR(glm::length(agent.velocity()), 1.5f, 0.05f);
  agent.speed = 5.0f;  // written as a field, picked up at the next step
  runEngine(engine, 1, {});
  EXPECT_NEAR(glm::length(agent.velocity()), 5.0f, 0.05f);
  EXPECT_LT(glm::angle(agent.transform().rotation() * glm::inverse(turned)), 1e-3f);

  // Stopping only pauses the walk: the path stays and is taken up again. ResetPath further down
  // discards it, and the remaining distance becomes 0.
  agent.setIsStopped(true);
  runEngine(engine, 1, {});
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  EXPECT_TRUE(agent.hasPath());
  agent.setIsStopped(false);
  runEngine(engine, 1, {});
  EXPECT_GT(glm::length(agent.velocity()), 4.0f);

  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  runEngine(engine, 1, {});
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
}

TEST(NavMeshAgent, MovedFromOutsideItGoesOnFromThereAndWarpDropsThePath) {
  Engine engine;
  levelWith(engine, floorOf(30, 30)).setActive(true);
  NavMeshAgent& agent = agentAt(engine, {-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  runEngine(engine, 0.5f, {});

  // Setting the transform moves the agent but keeps its destination, unlike Warp below. In 0.1 s
  // at 3.5 m/s it can walk at most 0.35 m, so it must still be within 0.5 m of the new spot.
  agent.transform().setPosition({0, 0, 6});
  runEngine(engine, 0.1f, {});
  EXPECT_LT(flatDistance(agent.transform().position(), {0, 0, 6}), 0.5f);
  EXPECT_EQ(agent.destination(), glm::vec3(8, 0, 0));
  runEngine(engine, 8, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {8, 0, 0}), 0.1f);

  ASSERT_TRUE(agent.SetDestination({-8, 0, 0}));
  EXPECT_TRUE(agent.Warp({3, 1, -4}));
  // Warp was given a height of 1 and must settle on the mesh at 0.
  EXPECT_LT(glm::distance(agent.transform().position(), {3, 0, -4}), test::kHeightError);
  EXPECT_FALSE(agent.hasPath());
  runEngine(engine, 0.5f, {});
  EXPECT_LT(glm::distance(agent.transform().position(), {3, 0, -4}), test::kHeightError);
}

TEST(NavMeshAgent, OffTheMeshItSaysSoOnceAndGoesNowhere) {
  Engine engine;
  levelWith(engine, floorOf(10, 10)).setActive(true);
  NavMeshAgent& agent = agentAt(engine, {40, 0, 0});
  EXPECT_FALSE(agent.isOnNavMesh());
  log::Capture capture;
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
  // Both calls are refused, but the message is logged once.
  EXPECT_EQ(capture.count("nav agent \"Bot\" is not on a navmesh; its destination is ignored"), 1u);
  runEngine(engine, 0.5f, {});
  EXPECT_EQ(agent.transform().position(), glm::vec3(40, 0, 0));

  // Warped onto the level, it joins it.
  EXPECT_TRUE(agent.Warp({2, 0, 2}));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({-2, 0, -2}));
}

TEST(NavMeshSurface, AnAgentTurnedAwayByAFullCrowdSaysSoOnceAndJoinsWhenThereIsRoom) {
  Engine engine;
  levelWith(engine, floorOf(40, 40)).setActive(true);
  std::vector<NavMeshAgent*> agents;
  // Fills the crowd to its 64 places with four rows of sixteen, 2 m apart: agent 17 stands at x =
  // -14, z = -14.
  for (int i = 0; i < 64; ++i) {
    agents.push_back(&agentAt(engine, {-16.0f + 2.0f * (i % 16), 0, -16.0f + 2.0f * (i / 16)}));
  }
  log::Capture capture;
  NavMeshAgent& late = agentAt(engine, {0, 0, 10}, "Late");
  EXPECT_FALSE(late.isOnNavMesh());
  // The late agent waits through many steps, yet the full crowd is reported only once.
  runEngine(engine, 0.5f, {});
  EXPECT_EQ(capture.count("nav crowd is full (64 agents)"), 1u);
  EXPECT_FALSE(late.isOnNavMesh());

  agents.front()->setEnabled(false);
  // A single step after a place comes free is enough for the waiting agent to join without being
  // asked.
  runEngine(engine, test::kStep, {});
  EXPECT_TRUE(late.isOnNavMesh());
  EXPECT_TRUE(late.SetDestination({0, 0, 14}));
}

// Two levels side by side, as a scene holds them, only one active at a time.
TEST(NavMeshSurface, AgentsJoinTheEnabledSurfaceAroundThem) {
  Engine engine;
  NavGeometry east;
  // Its top face is at y = 0 and it covers x from 12 to 28, so the walker at x = 18 stands on this
  // level and not on the western one.
  east.addBox({20, -0.25f, 0}, {8, 0.25f, 8});
  Object& west = levelWith(engine, floorOf(16, 16), "West");
  Object& eastLevel = levelWith(engine, east, "East");
  NavMeshAgent& walker = agentAt(engine, {18, 0, 0});  // enabled before any level
  EXPECT_FALSE(walker.isOnNavMesh());

  west.setActive(true);
  runEngine(engine, 0.1f, {});
  EXPECT_FALSE(walker.isOnNavMesh());
  eastLevel.setActive(true);
  ASSERT_TRUE(walker.isOnNavMesh());
  EXPECT_EQ(walker.surface(), eastLevel.getComponent<NavMeshSurface>());
  EXPECT_EQ(engine.service<Nav>().surfaceCount(), 2);
  EXPECT_TRUE(walker.SetDestination({22, 0, 3}));
  runEngine(engine, 4, [&] { return arrived(walker); });
  EXPECT_LT(flatDistance(walker.transform().position(), {22, 0, 3}), 0.1f);
}

TEST(NavMeshSurface, DeactivatedLevelDropsItsCrowdAndRebuildsWhenActivatedAgain) {
  Engine engine;
  Object& level = levelWith(engine, floorOf(30, 30));
  // A child of the level, so it goes inactive along with it; the outside agent stays active and
  // merely loses its ground. Both must be back in the crowd after the level returns.
  NavMeshAgent& inside = agentAt(engine, {-8, 0, 0}, "Inside", &level);
  level.setActive(true);
  NavMeshAgent& outside = agentAt(engine, {-8, 0, 4}, "Outside");
  NavMeshSurface& surface = *level.getComponent<NavMeshSurface>();
  ASSERT_TRUE(surface.crowd());
  EXPECT_EQ(surface.crowd()->agentCount(), 2);
  ASSERT_TRUE(inside.SetDestination({8, 0, 0}));
  ASSERT_TRUE(outside.SetDestination({8, 0, 4}));
  runEngine(engine, 1, {});

  level.setActive(false);
  EXPECT_FALSE(surface.crowd());
  EXPECT_FALSE(surface.navMesh());
  EXPECT_FALSE(outside.isOnNavMesh());
  const glm::vec3 standing = outside.transform().position();
  EXPECT_FALSE(outside.SetDestination({8, 0, 4}));
  runEngine(engine, 1, {});
  EXPECT_EQ(outside.transform().position(), standing);

  // Back with a wall right across the level.
  NavGeometry walled = floorOf(30, 30);
  // A half length of 16 m exceeds the floor's 15 m, which leaves no way round the ends.
  addBlock(walled, {0, 0}, {0.25f, 16}, 2.0f);
  // Set while the level is inactive, so the next activation builds its mesh from the new geometry.
  surface.setGeometry(walled);
  level.setActive(true);
  ASSERT_TRUE(surface.crowd());
  EXPECT_EQ(surface.crowd()->agentCount(), 2);
  EXPECT_TRUE(outside.isOnNavMesh());
  EXPECT_FALSE(outside.hasPath());
  EXPECT_LT(glm::distance(outside.transform().position(), standing), 0.05f);
  // x = 8 cannot be reached any more: it goes as far as the wall.
  ASSERT_TRUE(outside.SetDestination({8, 0, 4}));
  runEngine(engine, 10, [&] { return arrived(outside); });
  // The route ends at the nearest point it can reach, and that counts as arriving, although the
  // goal is still more than 8 m away.
  ASSERT_TRUE(arrived(outside));
  EXPECT_LT(outside.transform().position().x, 0.0f);
  EXPECT_GT(flatDistance(outside.transform().position(), {8, 0, 4}), 8.0f);
}

TEST(NavMeshSurface, GroundWithNothingWalkableLeavesItsAgentsWaiting) {
  Engine engine;
  NavGeometry wall;
  // The three corners lie in the plane z = 0, so the triangle stands upright and offers no ground
  // to walk on. The surface then has no crowd, and an agent at its foot keeps waiting.
  wall.addTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
  log::Capture capture;
  Object& level = levelWith(engine, wall);
  level.setActive(true);
  EXPECT_TRUE(capture.contains("nav surface \"Level\" has no walkable ground; its agents stand still"));
  EXPECT_FALSE(level.getComponent<NavMeshSurface>()->crowd());
  NavMeshAgent& agent = agentAt(engine, {1, 0, 0});
  runEngine(engine, 0.2f, {});
  EXPECT_FALSE(agent.isOnNavMesh());
}

}  // namespace
}  // namespace lamplight
