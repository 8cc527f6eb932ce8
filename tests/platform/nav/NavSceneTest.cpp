/*
 * Scenes are loaded from JSON text and the navmesh under the object named Level is probed, so the
 * tests cover the whole way from scene file to walking agent. levelScene builds the text,
 * NavScene::load hands it to the scene manager and picks up the new surface, and walkable asks the
 * mesh whether one spot can be stood on. Nothing can be probed before a load, because surface is
 * null until then. One parameterised suite settles which colliders block, and the other tests walk
 * a bot round a wall, reactivate a level and load a scene over a running one.
 */
#include "platform/nav/Nav.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene_io/SceneManager.h"
#include "NavComponentFixtures.h"

#include <string>
#include <vector>

namespace lamplight {
namespace {

using test::arrived;
using test::flatDistance;
using test::runEngine;

// A 20 m floor of box colliders under a level root carrying the surface.
std::string levelScene(const std::string& obstacles, const std::string& rootsAfter = "") {
  // The floor's centre is at -0.25 and it is 0.5 thick, so its top is at y = 0, the height the
  // probes use. Obstacles become siblings of the floor under Level, while rootsAfter becomes
  // further roots beside it. The separating comma is added here only for a non-empty part, so
  // callers pass bare object entries without a leading comma.
  return R"({"objects": [{"name": "Level", "components": [{"type": "NavMeshSurface"}], "children": [
      {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [20, 0.5, 20]}]})" +
         (obstacles.empty() ? "" : ", " + obstacles) + "]}" + (rootsAfter.empty() ? "" : ", " + rootsAfter) + "]}";
}

class NavScene : public testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before any load because the scene text names its components by type
    // string.
    registerPhysicsComponents();
    registerNavComponents();
  }
  void load(const std::string& text) {
    const LoadResult result = engine.service<SceneManager>().loadSceneText(text);
    ASSERT_TRUE(result.ok()) << result.error;
    // Looked up again after every load, since loading destroys the previous level and its surface
    // with it. The scene must therefore have a root called Level, as levelScene provides.
    surface = engine.find("Level")->getComponent<NavMeshSurface>();
  }
  // Walkable right there, not just somewhere near.
  bool walkable(const glm::vec3& at) const {
    // The small search box keeps a hit on a neighbouring piece of floor from counting, and the
    // flat distance check then ignores height, so a mesh lying slightly above or below the floor
    // still passes. A spot with no mesh in reach gives an empty optional and counts as blocked.
    const std::optional<glm::vec3> p = surface->navMesh()->nearestPoint(at, {0.1f, 0.3f, 0.1f});
    return p && flatDistance(*p, at) < 0.05f;
  }

  // GoogleTest builds a new fixture for each test, so every test starts with an engine of its own,
  // and surface points at a component living in that engine.
  Engine engine;
  NavMeshSurface* surface = nullptr;
};

// A spot at floor height and whether the bake should leave it walkable.
struct Probe {
  glm::vec3 at;
  bool walkable;
};
struct ColliderCase {
  const char* name;
  const char* obstacle;  // one object entry under the level
  std::vector<Probe> probes;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as ColliderCase. Failures then show the case name rather than raw bytes.
void PrintTo(const ColliderCase& c, std::ostream* os) { *os << c.name; }

class ColliderKinds : public NavScene, public testing::WithParamInterface<ColliderCase> {};

TEST_P(ColliderKinds, OnlyStaticSolidCollidersBlockWithTheirObjectsPose) {
  load(levelScene(GetParam().obstacle));
  ASSERT_TRUE(surface->navMesh());
  // A control spot far from every obstacle in the table. Without it, a mesh that lacked the floor
  // altogether would satisfy all the probes that expect a blocked spot.
  EXPECT_TRUE(walkable({-7, 0, -7}));
  for (const Probe& probe : GetParam().probes) {
    EXPECT_EQ(walkable(probe.at), probe.walkable)
        << "at (" << probe.at.x << ", " << probe.at.y << ", " << probe.at.z << ")";
  }
}

// Clear probes keep some distance from the shape because a navmesh also leaves a margin for the
// agent's radius: the plain box ends at z = 1 and is probed at 2.5. Direction 0 lays the capsule
// along x, so a height of 6 reaches x = 3 and blocks 2.5, while z = 1.5 stays free. The later
// cases fix the rule for bodies: a kinematic one blocks, a dynamic one does not, even when the
// collider sits on its child, and an agent never blocks itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderKinds,
    testing::Values(
        ColliderCase{"Box", R"({"name": "Crate", "position": [0, 0.5, 0],
            "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})",
                     {{{0, 0, 0}, false}, {{0, 0, 2.5f}, true}}},
        // Heading 90 turns the object's x onto the world's -z.
        ColliderCase{"ScaledAndTurnedBox", R"({"name": "Wall", "position": [0, 1, 0], "rotation": [0, 90, 0],
            "scale": [8, 2, 0.5], "components": [{"type": "BoxCollider"}]})",
                     {{{0, 0, 3}, false}, {{0, 0, -3}, false}, {{3, 0, 0}, true}}},
        ColliderCase{"OffCentreBox", R"({"name": "Crate", "components": [
            {"type": "BoxCollider", "center": [3, 0.5, 0], "size": [2, 1, 2]}]})",
                     {{{3, 0, 0}, false}, {{0, 0, 0}, true}}},
        ColliderCase{"ScaledSphere", R"({"name": "Boulder", "position": [0, 1, 0], "scale": [1.5, 1, 1],
            "components": [{"type": "SphereCollider", "radius": 1}]})",
                     {{{1.2f, 0, 0}, false}, {{0, 0, -1.2f}, false}, {{0, 0, 2.5f}, true}}},
        ColliderCase{"LyingCapsule", R"({"name": "Log", "position": [0, 0.5, 0],
            "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 6, "direction": 0}]})",
                     {{{2.5f, 0, 0}, false}, {{-2.5f, 0, 0}, false}, {{0, 0, 1.5f}, true}}},
        ColliderCase{"KinematicBody", R"({"name": "Door", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [2, 2, 2]}]})",
                     {{{0, 0, 0}, false}}},
        ColliderCase{"Trigger", R"({"name": "Zone", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]})",
                     {{{0, 0, 0}, true}}},
        ColliderCase{"DisabledCollider", R"({"name": "Crate", "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "enabled": false, "size": [2, 1, 2]}]})",
                     {{{0, 0, 0}, true}}},
        ColliderCase{"InactiveObject", R"({"name": "Crate", "active": false, "position": [0, 0.5, 0],
            "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})",
                     {{{0, 0, 0}, true}}},
        ColliderCase{"DynamicBody", R"({"name": "Ball", "position": [0, 0.5, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [2, 1, 2]}]})",
                     {{{0, 0, 0}, true}}},
        ColliderCase{"ChildOfDynamicBody", R"({"name": "Cart", "position": [0, 0.5, 0],
            "components": [{"type": "Rigidbody"}],
            "children": [{"name": "Bed", "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]}]})",
                     {{{0, 0, 0}, true}}},
        ColliderCase{"AgentsOwnBody", R"({"name": "Bot", "components": [{"type": "NavMeshAgent"},
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2}]})",
                     {{{0, 0, 0}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, BotFromASceneFileWalksAroundTheWallsWithItsKinematicBody) {
  load(levelScene(
      R"({"name": "Wall", "position": [0, 1, 0], "scale": [0.5, 2, 12], "components": [{"type": "BoxCollider"}]})",
      R"({"name": "Bot", "position": [-5, 0, 0], "rotation": [0, 90, 0], "components": [
          {"type": "NavMeshAgent", "speed": 4, "stoppingDistance": 0.5, "angularSpeed": 360},
          {"type": "Rigidbody", "isKinematic": true},
          {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2}]})"));
  auto* agent = engine.find("Bot")->getComponent<NavMeshAgent>();
  auto* body = engine.find("Bot")->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(agent->speed, 4.0f);
  // The scene text gives no radius, so this is the component's default; the speed above was read
  // from the text.
  EXPECT_FLOAT_EQ(agent->radius, 0.5f);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(walkable({0, 0, 0}));

  const glm::vec3 goal{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  // Both start at values the first sample replaces: lag collects a maximum, clearance a minimum.
  float lag = 0.0f;
  float clearance = 100.0f;
  const float took = runEngine(engine, 10, [&] { return arrived(*agent); }, [&] {
    const glm::vec3 p = agent->transform().position();
    lag = std::max(lag, glm::distance(body->position(), p));
    // The wall covers 0.25 either side in x and 6 either side in z. Outside it at least one of the
    // two differences is positive, so the larger one is the gap: passing the end at (0, 6.5) gives
    // max(-0.25, 0.5) = 0.5. Inside the wall both are negative.
    clearance = std::min(clearance, std::max(std::abs(p.x) - 0.25f, std::abs(p.z) - 6.0f));
  });
  ASSERT_TRUE(arrived(*agent));
  // Straight through would be about 9.5 m at speed 4, or 2.4 s. Round an end is over 16 m, about 4
  // s, so 3 s tells the two apart.
  EXPECT_GT(took, 3.0f);  // round the wall's end, not through it
  EXPECT_GT(clearance, 0.3f);
  // The agent halts its stoppingDistance of 0.5 short of the goal, not on it.
  EXPECT_NEAR(flatDistance(agent->transform().position(), goal), 0.5f, 0.1f);
  // The body follows its transform, at most one step behind.
  EXPECT_LT(lag, agent->speed * test::kStep + 0.01f);
}

TEST_F(NavScene, LevelActivatedAgainIsRebuiltFromItsCollidersAsTheyStandThen) {
  load(levelScene(
      R"({"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})"));
  Object& level = *engine.find("Level");
  EXPECT_FALSE(walkable({0, 0, 0}));
  level.setActive(false);
  EXPECT_FALSE(surface->navMesh());
  // The crate moves while the level is inactive and has no mesh, so only a fresh build on
  // activation can free the centre and block the new place; a mesh kept from before would fail
  // both checks below.
  level.find("Crate")->transform().setPosition({5, 0.5f, 5});
  level.setActive(true);
  ASSERT_TRUE(surface->navMesh());
  EXPECT_TRUE(walkable({0, 0, 0}));
  EXPECT_FALSE(walkable({5, 0, 5}));
}

TEST_F(NavScene, ALoadReplacesTheLevelAndItsWalkingBotsCleanly) {
  const std::string scene = levelScene(
      R"({"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})",
      R"({"name": "Bot", "position": [-5, 0, 0], "components": [{"type": "NavMeshAgent"}]})");
  load(scene);
  // A Ref turns false once its component is destroyed, which makes it usable after the second
  // load, where a raw pointer would dangle.
  Ref<NavMeshAgent> first = engine.find("Bot")->getComponent<NavMeshAgent>();
  ASSERT_TRUE(first->SetDestination({5, 0, 0}));
  // Half a second leaves the bot in the middle of its walk, so the load has to tear down an agent
  // with a live path.
  runEngine(engine, 0.5f, {});

  load(scene);
  EXPECT_FALSE(first);
  Nav& nav = engine.service<Nav>();
  // Counts of 1 rather than 2 show that the old surface and agent have left the service and that
  // the new ones have joined it.
  EXPECT_EQ(nav.surfaceCount(), 1);
  EXPECT_EQ(nav.agentCount(), 1);
  auto* bot = engine.find("Bot")->getComponent<NavMeshAgent>();
  ASSERT_TRUE(bot->isOnNavMesh());
  EXPECT_EQ(surface->crowd()->agentCount(), 1);
  // The new bot has the same name and start as the old one but must not inherit its path, so it
  // needs a destination of its own before it walks.
  EXPECT_FALSE(bot->hasPath());
  ASSERT_TRUE(bot->SetDestination({5, 0, 0}));
  runEngine(engine, 6, [&] { return arrived(*bot); });
  EXPECT_LT(flatDistance(bot->transform().position(), {5, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace lamplight
