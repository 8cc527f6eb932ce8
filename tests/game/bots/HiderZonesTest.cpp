/*
 * Checks the trigger areas of a hider level and how they redirect the seeker, switch each other on
 * and off, and end the level. One scene holds all of them around a seeker with no ground to walk
 * on, so its CurTarget is what shows where it was sent. Each test first runs into the hiding
 * phase, then places the player in one area after another with a few frames between. The steering
 * test is one long sequence in which later checks depend on the areas entered before.
 */
#include "BotsFixture.h"
#include "SeekerScenes.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace lamplight::testing {
namespace {

std::string box(std::string_view name, glm::vec3 at, std::string_view components, std::string_view children = "",
                bool active = true) {
  // The box reaches 2 m to each side of the position and from the floor to 2 m up. `components`
  // follows the collider in the same list, so it must begin with a comma; `children` must not.
  return R"({"name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "position": )" + scene::at(at) + R"(, "components": [{"type": "BoxCollider", "isTrigger": true,
           "center": [0, 1, 0], "size": [4, 2, 4]})" + std::string(components) + R"(], "children": [)" +
         std::string(children) + "]}";
}

// A hider level's areas around a seeker that stands still (no ground): a detect
// area, a no-go area with its regain area and divert point, and a safe zone.
std::string zonesScene() {
  const std::string marker = R"({"name": "Marker", "components": [{"type": "MeshRenderer"}]})";
  // The player starts at (0, 0, -5), outside every area. The seeker's points start with their
  // colliders off, and the regain area starts inactive, so each check for "on" shows a change made
  // during the test.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "HiderPlayer": ["Player"],
      "regainPrompt": "Prompt", "PlayerDetectArea": "DetectAreas"}]},
    {"name": "Prompt", "active": false},
    )" + scene::seekerWithPatrol({0, 0, 16}) + R"(,
    {"name": "DetectAreas", "active": false, "children": [)" +
         box("AreaA", {-10, 0, -10}, R"(, {"type": "PlayerAreaDetector"})",
             R"({"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false,
                 "center": [0, 1, 0], "size": [1.5, 2, 1.5]}, {"type": "SeekerPointDetector"}]})") +
         R"(]},
    )" + box("NoGo", {10, 0, -10}, R"(, {"type": "NoGoAreaDetector", "RegainArea": "Regain"})", marker) + "," +
         box("Regain", {12, 0, 0}, R"(, {"type": "RegainArea", "divertPoint": "Divert"}, {"type": "MeshRenderer"})", marker,
             false) +
         R"(,
    {"name": "Divert", "position": [-12, 0, 12], "components": [{"type": "BoxCollider", "isTrigger": true,
      "enabled": false, "center": [0, 1, 0], "size": [1.5, 2, 1.5]}, {"type": "SeekerPointDetector"}]},
    )" + box("Safe", {0, 0, -20}, R"(, {"type": "LifeSaver"})") + "," + scene::hiderPlayer({0, 0, -5}) + R"(,
    {"name": "Crate", "position": [0, 0, -5], "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "center": [0, 0.5, 0]}]}]})";
}

class HiderZones : public BotsTest {
 protected:
  // Runs after the base constructor and before a test loads its scene, so the scene starts with
  // this value saved.
  HiderZones() { Preferences::Instance().setGameState(0); }

  SeekerBotAI& seeker() { return component<SeekerBotAI>("Seeker"); }
  // The hiding phase starts 7 seconds in, switching the detect areas on and sending
  // the seeker out.
  void startHiding() {
    advance(7.5);
    ASSERT_TRUE(object("DetectAreas").activeSelf());
    ASSERT_EQ(seeker().moveFSM, SeekerBotAI::MoveFSM::move);
  }
  void walkInto(std::string_view path, glm::vec3 offset = {0, 0, 0}) {
    // Moving alone triggers nothing: the frames after it let physics notice the contact.
    place("Player", object(path).transform().position() + offset);
    advance(0.1);
  }
  void walkAway() {
    // Clear of the areas, so the next walkInto counts as a fresh entry even into the same one.
    place("Player", {0, 0, -5});
    advance(0.1);
  }
};

TEST_F(HiderZones, DetectNoGoAndRegainSteerTheSeekerInTurn) {
  load(zonesScene());
  startHiding();
  PlayerSeekerMechanism& player = component<PlayerSeekerMechanism>("Player");
  const Ref<Transform> patrolTarget = seeker().CurTarget;

  player.StealthMe();
  const Ref<Transform> afterStealth = seeker().CurTarget;
  walkInto("DetectAreas/AreaA");
  EXPECT_EQ(seeker().CurTarget, afterStealth) << "a stealthy player sets off no area";
  walkAway();
  player.UnStealthMe();
  // Going stealthy had itself given the seeker another target. This makes sure of it, so the
  // collider checks below look at a point that was really left.
  ASSERT_FALSE(afterStealth == patrolTarget);

  walkInto("DetectAreas/AreaA");
  EXPECT_EQ(seeker().CurTarget, &object("DetectAreas/AreaA/Point").transform());
  EXPECT_TRUE(component<BoxCollider>("DetectAreas/AreaA/Point").enabled());
  EXPECT_FALSE(afterStealth->object().getComponent<BoxCollider>()->enabled());
  walkAway();
  // The point being left and the point being chosen are the same one here, so switching off the
  // old target must not leave the new one off.
  walkInto("DetectAreas/AreaA");
  EXPECT_TRUE(component<BoxCollider>("DetectAreas/AreaA/Point").enabled())
      << "entering again while the seeker heads there keeps the point live";
  walkAway();

  walkInto("NoGo");
  // Read up to 0.1 s after the contact itself, so the check at 2.9 s is still no later than 3.0 s
  // from the entry, and the one at 3.1 s is past it.
  const double noGoAt = engine.clock().time();
  EXPECT_EQ(seeker().CurTarget, &object("Player").transform()) << "straight at the player";
  EXPECT_TRUE(object("Prompt").activeSelf());
  EXPECT_FALSE(object("DetectAreas").activeSelf());
  EXPECT_FALSE(object("NoGo").activeSelf());
  EXPECT_FALSE(object("NoGo/Marker").activeSelf());
  EXPECT_TRUE(object("Regain").activeSelf());
  EXPECT_FALSE(component<BoxCollider>("DetectAreas/AreaA/Point").enabled()) << "the area point it left is off";

  walkInto("DetectAreas/AreaA");
  EXPECT_EQ(seeker().CurTarget, &object("Player").transform()) << "detect areas are off now";

  walkInto("Regain");
  const double regainAt = engine.clock().time();
  EXPECT_EQ(seeker().CurTarget, &object("Divert").transform());
  EXPECT_TRUE(component<BoxCollider>("Divert").enabled());
  // The area's box and marker go off at once, but its object stays active until the 5 seconds are
  // over, when it goes off as the detect areas return.
  EXPECT_FALSE(component<BoxCollider>("Regain").enabled());
  EXPECT_FALSE(component<MeshRenderer>("Regain").enabled());
  EXPECT_FALSE(object("Regain/Marker").activeSelf());
  walkAway();

  // Waits for what is left of the time: about 0.3 s have gone in the walks since the entry, so
  // this runs about 2.6 s.
  advance(noGoAt + 2.9 - engine.clock().time());
  EXPECT_TRUE(object("Prompt").activeSelf());
  advance(0.2);
  EXPECT_FALSE(object("Prompt").activeSelf()) << "the prompt shows for 3 seconds";
  advance(regainAt + 4.9 - engine.clock().time());
  EXPECT_FALSE(object("DetectAreas").activeSelf());
  EXPECT_TRUE(object("Regain").activeSelf());
  advance(0.2);
  EXPECT_TRUE(object("DetectAreas").activeSelf()) << "5 seconds after the regain";
  EXPECT_FALSE(object("Regain").activeSelf());
}

TEST_F(HiderZones, SafeZoneWinsTheLevelForThePlayerOnly) {
  load(zonesScene());
  startHiding();
  log::Capture log;
  // Bodies without the "Player" tag are ignored by every area.
  place("Crate", object("Safe").transform().position());
  advance(0.1);
  // Without the tag the crate must neither win the level in the safe zone nor set off the no-go
  // area, although it has a body and a collider like the player.
  place("Crate", object("NoGo").transform().position());
  advance(0.1);
  EXPECT_FALSE(GameManager::Instance->isCompleted);
  EXPECT_TRUE(object("NoGo").activeSelf());

  // The counterpart to the crate: the same zone reacts to the player, which shows that it was
  // working when it ignored the other body.
  walkInto("Safe");
  EXPECT_TRUE(GameManager::Instance->isCompleted);
  EXPECT_EQ(log.count("Level Complete Fun"), 1u);
}

}  // namespace
}  // namespace lamplight::testing
