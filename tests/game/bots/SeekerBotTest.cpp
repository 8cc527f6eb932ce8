/*
 * Drives the seeker bot through its states in small scenes: patrol, chase, catch, freeze, and
 * guard when it has no patrol. Each test loads a scene, runs one frame, calls startSeeking() and
 * then moves the player in or out of reach, reading the result from the seeker's target, count and
 * moveFSM. Scenes with kGround let the seeker walk; those without it hold it in place, so that
 * only its decisions change. The player's distance picks the case: 1.5 m is inside the chase
 * sensor, 18 m is out of reach.
 */
#include "BotsFixture.h"
#include "SeekerScenes.h"
#include "game/bots/FieldOfView.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <set>

namespace lamplight::testing {
namespace {

// Looks objects up by their path in the loaded scene on each call, so the helpers work only after
// load() and with the names the scene helpers give.
class SeekerTest : public BotsTest {
 protected:
  SeekerBotAI& seeker() { return component<SeekerBotAI>("Seeker"); }
  // A patrol point's collider is off in the scene and is switched on while the point is the
  // target, so this tells whether the seeker is heading there.
  bool pointOn(const std::string& name) { return component<BoxCollider>("Patrol/" + name).enabled(); }
  int pointsOn() {
    int on = 0;
    for (const char* name : {"P0", "P1", "P2", "P3"}) on += pointOn(name);
    return on;
  }
  // Starts seeking as the hiding phase does, with the player as the seeker's quarry.
  void startSeeking() {
    // StartSeeking() picks the first patrol target itself; the quarry is assigned after it.
    seeker().StartSeeking();
    seeker().Player = object("Player").transform();
  }
};

TEST_F(SeekerTest, PatrolsEveryPointOncePerPassAndReshufflesAfterIt) {
  load(R"({"objects": [)" + std::string(scene::kGround) + "," + scene::seekerWithPatrol({0, 0, 0}) + "," +
       scene::hiderPlayer({0, 0, -18}) + "]}");
  engine.frame(kFrame);
  // Capture has to begin before startSeeking(), whose message is checked next.
  log::Capture log;
  startSeeking();
  EXPECT_TRUE(log.contains("Start Seek"));
  EXPECT_TRUE(object("Seeker/SeekerLight").activeSelf());
  // A copy, because the seeker reorders its own list after a pass.
  const std::vector<Ref<Transform>> firstOrder = seeker().AvailableWanderingPoints;

  // Every pick of a next point moves count on (or back to 1 after a pass); a pass may
  // begin with the point just reached, which the seeker then leaves at once.
  std::vector<Ref<Transform>> visited{seeker().CurTarget};
  std::vector<Ref<Transform>> orderAtSecondPass;
  int lastCount = seeker().count;
  const bool done = advanceUntil(90.0, [&] {
    EXPECT_EQ(pointsOn(), 1) << "only the target's collider is on";
    // Over four points count goes 1, 2, 3, 4 and back to 1, so each pick differs from the one
    // before. Comparing targets instead could miss a pick that chose the same point again.
    if (seeker().count != lastCount) {
      lastCount = seeker().count;
      visited.push_back(seeker().CurTarget);
      // The fifth pick opens the second pass, so the list has just been reshuffled and holds that
      // pass's order. Eight picks complete both passes.
      if (visited.size() == 5) orderAtSecondPass = seeker().AvailableWanderingPoints;
    }
    return visited.size() == 8;
  });
  ASSERT_TRUE(done) << "the seeker walks its patrol; visited " << visited.size();
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::move);

  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(visited[i], firstOrder[i]);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(visited[4 + i], orderAtSecondPass[i]);
    EXPECT_NE(orderAtSecondPass[i], firstOrder[i]) << "the new order moves every point";
  }
  // The passes start at indices 0 and 4 of the visits; four distinct pointers in each mean that no
  // point was repeated or left out.
  for (size_t pass : {0u, 4u}) {
    std::set<Transform*> distinct;
    for (size_t i = 0; i < 4; ++i) distinct.insert(visited[pass + i].get());
    EXPECT_EQ(distinct.size(), 4u) << "a pass never visits a point twice";
  }
}

TEST_F(SeekerTest, ChasesThePlayerInsideItsSensorAndResumesThePatrolAfter) {
  // No ground: the seeker stands where it is, so only its targets change.
  load(R"({"objects": [)" + scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0, 0, -18}) + "]}");
  engine.frame(kFrame);
  startSeeking();
  const Ref<Transform> first = seeker().CurTarget;
  const std::vector<Ref<Transform>> order = seeker().AvailableWanderingPoints;
  ASSERT_EQ(first, order[0]);

  place("Player", {1.5f, 0, 0});
  // Time has to pass for the sensor to notice that the player was moved.
  advance(0.1);
  EXPECT_EQ(seeker().CurTarget, &object("Player").transform());
  EXPECT_EQ(pointsOn(), 0) << "the point it left is switched off";
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::move);

  place("Player", {0, 0, -18});
  advance(0.1);
  // The chase used up no pick: order[0] was the first, and losing the player takes the second. The
  // point given up for the chase is not resumed.
  EXPECT_EQ(seeker().CurTarget, order[1]) << "the pass goes on where it was";
  EXPECT_EQ(seeker().count, 2);
  EXPECT_EQ(pointsOn(), 1);
}

// The player stands 5 m ahead and 0.5 m to the side, about 6 degrees off the seeker's starting
// heading, so the cone finds it without the chase sensor or any walking.
TEST_F(SeekerTest, ItsConeCatchesThePlayerWhoLosesOneSecondLater) {
  load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},)" +
       scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0.5f, 0, 5}) + "]}");
  engine.frame(kFrame);
  log::Capture log;
  startSeeking();
  const bool caught = advanceUntil(0.5, [&] { return seeker().isCaptured; });
  ASSERT_TRUE(caught);
  EXPECT_TRUE(log.contains("Captured"));
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::capture);
  EXPECT_FALSE(seeker().canMove);
  EXPECT_FALSE(component<NavMeshAgent>("Seeker").enabled());
  EXPECT_TRUE(object("Seeker").getComponent<Animator>()->GetBool("Victory"));
  EXPECT_FALSE(component<SphereCollider>("Seeker/ChaseSensor").enabled());
  EXPECT_EQ(object("Player/Detect").layer(), 0) << "moved out of the cone's targets";
  const glm::vec3 facing = object("Seeker").transform().forward();
  // The sideways offset makes this check tell something: still facing +z, the seeker would score
  // about 0.995, below the limit.
  EXPECT_GT(glm::dot(facing, glm::normalize(glm::vec3(0.5f, 0, 5))), 0.999f) << "turned to the player";
  EXPECT_NEAR(facing.y, 0.0f, 1e-5f);

  // The catch also acts on the player, whose body is locked and whose losing pose starts.
  EXPECT_EQ(component<Rigidbody>("Player").constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(object("Player").getComponent<Animator>()->GetBool("Disappoint"));
  // The two steps, to 0.9 and then 1.05 seconds after the catch, enclose the one second delay.
  advance(0.9);
  EXPECT_FALSE(GameManager::Instance->isOver) << "not at once";
  advance(0.15);
  EXPECT_TRUE(GameManager::Instance->isOver);
  EXPECT_EQ(log.count("Game Over Fun"), 1u);
  // More than a second has passed with the player still in front, yet the catch was reported once.
  EXPECT_EQ(log.count("Captured"), 1u);
}

TEST_F(SeekerTest, StealthDropsTheChaseUntilItEnds) {
  load(R"({"objects": [)" + scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0, 0, -18}) + "]}");
  engine.frame(kFrame);
  startSeeking();
  const std::vector<Ref<Transform>> order = seeker().AvailableWanderingPoints;
  place("Player", {1.5f, 0, 0});
  advance(0.1);
  ASSERT_EQ(seeker().CurTarget, &object("Player").transform());

  PlayerSeekerMechanism& player = component<PlayerSeekerMechanism>("Player");
  player.StealthMe();
  // No frame runs between the call and this check, so StealthMe() itself must make the seeker drop
  // the chase.
  EXPECT_EQ(seeker().CurTarget, order[1]) << "straight on to the next patrol point";
  EXPECT_TRUE(object("Player").compareTag("Stealth"));
  EXPECT_EQ(object("Player/Detect").layer(), *Layers::byName("Stealth"));
  EXPECT_TRUE(object("Player/StealthFx").activeSelf());

  // Leaves and re-enters the sensor while stealthy. Were the exit noticed, the target would move
  // on to order[2]; were the entry noticed, it would be the player.
  place("Player", {0, 0, -18});
  advance(0.1);
  place("Player", {1.5f, 0, 0});
  advance(0.1);
  EXPECT_EQ(seeker().CurTarget, order[1]) << "a stealthy player is not noticed leaving or coming back";

  player.UnStealthMe();
  EXPECT_TRUE(object("Player").compareTag("Player"));
  EXPECT_EQ(object("Player/Detect").layer(), *Layers::byName("Player"));
  EXPECT_FALSE(object("Player/StealthFx").activeSelf());
  // Now that the tag is back, the same exit counts and takes the third pick, order[2].
  place("Player", {0, 0, -18});
  advance(0.1);
  EXPECT_EQ(seeker().CurTarget, order[2]);
  place("Player", {1.5f, 0, 0});
  advance(0.1);
  EXPECT_EQ(seeker().CurTarget, &object("Player").transform());
}

TEST_F(SeekerTest, AFrozenSeekerKeepsItsTargetAndWalksOnWhenThawed) {
  load(R"({"objects": [)" + std::string(scene::kGround) + "," + scene::seekerWithPatrol({0, 0, 0}) + "," +
       scene::hiderPlayer({0, 0, -18}) + "]}");
  engine.frame(kFrame);
  startSeeking();
  // Lets the seeker get under way, so that the freeze has a movement to stop.
  advance(0.5);
  const Ref<Transform> target = seeker().CurTarget;
  seeker().FreezeMe();
  EXPECT_TRUE(object("Seeker/FreezeBlock").activeSelf());
  EXPECT_FALSE(object("Seeker/SeekerLight").activeSelf());
  EXPECT_FALSE(component<SphereCollider>("Seeker/ChaseSensor").enabled());
  EXPECT_FALSE(object("Seeker").getComponent<Animator>()->enabled());
  const glm::vec3 heldAt = object("Seeker").transform().position();
  // Asks for a new point directly, as a sensor or a patrol point might; while frozen the request
  // must leave the target alone.
  seeker().FindNewPoint();
  advance(1.0);
  EXPECT_EQ(seeker().CurTarget, target);
  EXPECT_LT(glm::distance(object("Seeker").transform().position(), heldAt), 1e-3f);

  seeker().UnFreezeMe();
  EXPECT_FALSE(object("Seeker/FreezeBlock").activeSelf());
  EXPECT_TRUE(object("Seeker/SeekerLight").activeSelf());
  EXPECT_TRUE(component<SphereCollider>("Seeker/ChaseSensor").enabled());
  advance(1.0);
  EXPECT_EQ(seeker().CurTarget, target);
  // The thawed seeker must have come at least 1 m nearer in one second, which drifting or turning
  // on the spot would not achieve.
  EXPECT_LT(glm::distance(object("Seeker").transform().position(), target->position()),
            glm::distance(heldAt, target->position()) - 1.0f);
}

TEST_F(SeekerTest, NeitherFreezeNorStealthUndoesACatch) {
  load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},)" +
       scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0.5f, 0, 5}) + "]}");
  engine.frame(kFrame);
  startSeeking();
  ASSERT_TRUE(advanceUntil(0.5, [&] { return seeker().isCaptured; }));
  // Kept for comparison, since stealth normally sends the seeker on to another point.
  const Ref<Transform> target = seeker().CurTarget;
  component<PlayerSeekerMechanism>("Player").StealthMe();
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::capture) << "stealth after the catch";
  EXPECT_EQ(seeker().CurTarget, target);

  // The catch has already switched off the agent and the sensor. A thaw normally switches the
  // sensor on again, so these calls check that it does not do so after a catch, even when
  // repeated.
  seeker().FreezeMe();
  seeker().UnFreezeMe();
  seeker().UnFreezeMe();  // a second freeze's timer
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::capture);
  EXPECT_FALSE(seeker().canMove);
  EXPECT_FALSE(component<NavMeshAgent>("Seeker").enabled());
  EXPECT_FALSE(component<SphereCollider>("Seeker/ChaseSensor").enabled());
  EXPECT_TRUE(object("Seeker").getComponent<Animator>()->enabled()) << "its victory pose plays on";
}

TEST_F(SeekerTest, WithoutPatrolPointsTheSeekerStandsGuard) {
  // The template is used without the overrides of seekerWithPatrol(), so the scene gives it no
  // points to walk to.
  load(R"({"objects": [{"template": "SeekerBot", "name": "Seeker"},)" + scene::hiderPlayer({0, 0, -18}) + "]}");
  engine.frame(kFrame);
  startSeeking();
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::idle);
  EXPECT_FALSE(seeker().CurTarget);
  // Entering and leaving the sensor normally ends with a pick of the next point; with none to
  // pick, the seeker must fall back to idle.
  place("Player", {1.5f, 0, 0});
  advance(0.1);
  place("Player", {0, 0, -18});
  advance(0.1);
  EXPECT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::idle);
}

}  // namespace
}  // namespace lamplight::testing
