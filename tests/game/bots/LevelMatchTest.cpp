/*
 * Plays two matches from start to result in a small walled yard, and checks that the content
 * templates such levels use can be built. String helpers assemble the scene as JSON: solid() and
 * hidePoint() make single objects, yard() wraps them with the level's tuning, and seekerMatch()
 * and hiderMatch() add the managers and the player. A test loads the text, advances past the
 * hiding phase and then moves the player by hand. Managers and bots are reached through their
 * static Instance, so a scene has to be loaded before they are used.
 */
#include "BotsFixture.h"
#include "SeekerScenes.h"
#include "game/bots/FieldOfView.h"
#include "game/bots/HidePointDetector.h"
#include "game/match/Timer.h"
#include "platform/physics/Physics.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace lamplight::testing {
namespace {

// Makes one object at a time by name and destroys it before the next, so no template can lean on
// an object left by another. A failed build is reported with its name and the loop goes on to the
// rest.
TEST_F(BotsTest, EveryLevelContentTemplateBuilds) {
  for (const char* name : {"HiderBot", "SeekerBot", "HidePoint", "PatrolPoint", "SafeZone"}) {
    Object* made = engine.service<SceneManager>().instantiate(name);
    EXPECT_TRUE(made) << name;
    if (made) engine.destroyImmediate(*made);
  }
}

// The position is the middle of the box and the scale its full size, so the floor at y -0.25 with
// height 0.5 has its top at y 0, where the characters stand.
std::string solid(const std::string& name, glm::vec3 at, glm::vec3 size) {
  return R"({"name": ")" + name + R"(", "position": )" + scene::at(at) + R"(, "scale": )" + scene::at(size) +
         R"(, "components": [{"type": "BoxCollider"}]})";
}

// A walled yard 30 m across with a shed, a low wall and crates to hide behind, its
// navmesh, and the given content under it.
std::string yard(const std::string& tuning, const std::string& content) {
  // Both arguments are pasted in after a comma. The tuning must be bare JSON members and the
  // content one or more objects, neither of them empty nor ending in a comma. Walls centred at
  // 15.25 m and 0.5 m thick have their inner faces at 15 m, flush with the floor's edge.
  return R"({"name": "Level", "components": [{"type": "NavMeshSurface"}, {"type": "LevelMechanism", )" + tuning +
         R"(}], "children": [)" + solid("Floor", {0, -0.25f, 0}, {30, 0.5f, 30}) + "," +
         solid("WallN", {0, 1.5f, 15.25f}, {30, 3, 0.5f}) + "," + solid("WallS", {0, 1.5f, -15.25f}, {30, 3, 0.5f}) + "," +
         solid("WallE", {15.25f, 1.5f, 0}, {0.5f, 3, 30}) + "," + solid("WallW", {-15.25f, 1.5f, 0}, {0.5f, 3, 30}) + "," +
         solid("ShedBack", {-9, 1.5f, 11}, {6, 3, 0.4f}) + "," + solid("ShedSide", {-12, 1.5f, 8}, {0.4f, 3, 6}) + "," +
         solid("LowWall", {2, 1, 3}, {8, 2, 0.4f}) + "," + solid("CrateA", {8, 0.75f, -2}, {1.5f, 1.5f, 1.5f}) + "," +
         solid("CrateB", {-6, 0.75f, -3}, {1.5f, 1.5f, 1.5f}) + "," + content + "]}";
}

// The trigger box is centred 1 m up and is 2 m high, so it reaches from the ground at the point's
// position to above a character's head.
std::string hidePoint(const std::string& name, glm::vec3 at, bool sit) {
  return R"({"name": ")" + name + R"(", "tag": "HidePoint", "position": )" + scene::at(at) +
         R"(, "components": [{"type": "HidePointDetector", "SitPlace": )" + (sit ? "true" : "false") +
         R"(}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 1]}]})";
}

// A seeker match: the yard's hide points and four hider bots, a seeker player whose
// lamp carries the view cone, the match managers. The level asks for 3 finds and
// lets each bot move twice.
std::string seekerMatch() {
  // Objects are referred to by their full path from the scene's root, so renaming a point or a bot
  // means changing these lists too. Six points serve four bots, which leaves two vacant for bots
  // that change place.
  const std::string content = R"({"name": "HidePoints", "components": [{"type": "HiderBotManager",
      "HidingVacantPoints": ["Level/HidePoints/InShed", "Level/HidePoints/BehindLowWall", "Level/HidePoints/BehindCrateA",
                             "Level/HidePoints/BehindCrateB", "Level/HidePoints/CornerNE", "Level/HidePoints/CornerSE"],
      "Hiders": ["Level/Bots/A", "Level/Bots/B", "Level/Bots/C", "Level/Bots/D"], "CountText": "Canvas/Count"}],
      "children": [)" + hidePoint("InShed", {-9, 0, 9}, true) + "," + hidePoint("BehindLowWall", {2, 0, 4.2f}, false) +
                              "," + hidePoint("BehindCrateA", {8, 0, -0.6f}, true) + "," +
                              hidePoint("BehindCrateB", {-6, 0, -1.6f}, true) + "," +
                              hidePoint("CornerNE", {13.5f, 0, 13.5f}, false) + "," +
                              hidePoint("CornerSE", {13.5f, 0, -13.5f}, false) + R"(]},
    {"name": "Bots", "children": [
      {"template": "HiderBot", "name": "A", "position": [-2, 0, -8]}, {"template": "HiderBot", "name": "B", "position": [2, 0, -8]},
      {"template": "HiderBot", "name": "C", "position": [-4, 0, -9]}, {"template": "HiderBot", "name": "D", "position": [4, 0, -9]}]})";
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "SeekerPlayer": ["Player"]}]},
    {"name": "Timer", "components": [{"type": "Timer"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]}]},
    )" + yard(R"("TimeInSeconds": 90, "NoOfTimeHiderChangePos": 2, "NoOfHidertoWin": 3)", content) + R"(,
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -13], "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
      {"type": "SeekerObjectsManager", "SeekerLight": "Player/Lamp"}],
     "children": [{"name": "Lamp", "active": false, "position": [0, 1.1, 0], "components": [
       {"type": "FieldOfView", "viewRadius": 8, "viewAngle": 90, "targetMask": ["Bot"], "obstacleMask": ["Default"]}]}]}]})";
}

TEST_F(BotsTest, SeekerMatchIsWonTwoSecondsAfterTheLastFindNeeded) {
  load(seekerMatch());
  advance(12.1);
  ASSERT_TRUE(object("Player/Lamp").activeSelf()) << "seeking starts 12 seconds in, with the lamp";
  std::vector<HiderAI*> bots = object("Level").getComponentsInChildren<HiderAI>();
  // The level's own tuning, handed over as it starts.
  const int needed = HiderBotManager::Instance->noOfHidersToWin;
  // The walk below and the counter's text both depend on this number, so a wrong one ends the test
  // here.
  ASSERT_EQ(needed, 3);
  EXPECT_EQ(HiderBotManager::Instance->CurrentChangeCountAllow, 2);
  // With fewer bots than finds needed the match could not be won, and the walk would fail for a
  // misleading reason.
  ASSERT_LE(static_cast<size_t>(needed), bots.size());
  EXPECT_GE(bots.size(), 4u);
  for (HiderAI* bot : bots) EXPECT_TRUE(bot->OnTarget) << bot->object().name() << " reached a hide point";

  // Walk up to each bot in turn from an open side and look at it.
  Physics& physics = engine.service<Physics>();
  double lastFindAt = -1;
  // The walk has at most 20 visits of 0.3 seconds, 6 seconds in all, so a bot that is never
  // captured cannot hang the test. More visits than bots are allowed because a bot may move on or
  // be missed the first time.
  for (int visit = 0; visit < 20 && !GameManager::Instance->isCompleted; ++visit) {
    HiderAI* next = nullptr;
    // There is no break, so this settles on the last bot not yet captured.
    for (HiderAI* bot : bots)
      if (!bot->isCaptured) next = bot;
    if (!next) break;
    // Read afresh on each visit, since bots may change their hiding place between visits.
    const glm::vec3 body = next->MyMesh->transform().position();
    for (int turn = 0; turn < 8; ++turn) {
      // Tries eight directions 45 degrees apart, starting at +z; turn 2, for example, gives a
      // quarter circle and so +x.
      const float a = glm::two_pi<float>() * static_cast<float>(turn) / 8.0f;
      const glm::vec3 away(std::sin(a), 0, std::cos(a));
      // The ray is half a metre longer than the player's distance of 2.5 m, so the player is not
      // put up against a wall. Only the Default layer counts as blocking. If all eight directions
      // are blocked, the player stays where it was for this visit.
      if (physics.raycast(body, away, 3.0f, LayerMask::named({"Default"}))) continue;
      place("Player", glm::vec3(body.x, 0, body.z) + away * 2.5f);
      // The aim is at the player's own height, y 0, which keeps the lamp's cone level.
      object("Player").transform().lookAt(glm::vec3(body.x, 0, body.z));
      break;
    }
    advance(0.3);
    // Only the first time the count is reached is kept; the loop may run on and find a further bot
    // before the match completes.
    if (HiderBotManager::Instance->foundCount() >= needed && lastFindAt < 0) lastFindAt = engine.clock().time();
  }
  ASSERT_GE(lastFindAt, 0.0) << "found " << HiderBotManager::Instance->foundCount();
  // The first character, the number found, is skipped because it may have gone past the number
  // needed; the rest must read " / 3".
  EXPECT_EQ(text("Canvas/Count").substr(1), " / " + std::to_string(needed));
  // Taken before the win, which is when the reward is paid.
  const int coinsBefore = Preferences::Instance().Coins();
  EXPECT_TRUE(advanceUntil(2.5, [&] { return GameManager::Instance->isCompleted; }));
  // A find is noticed only after a whole 0.3 second step, so the time noted can be that much late
  // and the two second wait can look like 1.7. The bound of 1.6 leaves a little more room.
  EXPECT_GE(engine.clock().time() - lastFindAt, 1.6);
  // The reward: 100 coins a whole second left on the level timer, at least 500.
  const int secondsLeft = static_cast<int>(Timer::Instance->totalTime);
  EXPECT_GT(secondsLeft, 0);
  // With 4 seconds left the sum is 400 and the floor of 500 applies; with 60 left it is 6000.
  EXPECT_EQ(Preferences::Instance().Coins(), coinsBefore + std::max(100 * secondsLeft, 500));
}


// A hider match: the yard with the seeker bot and its patrol, and the player's stand-in.
std::string hiderMatch() {
  // The heading of 180 turns the seeker at the north end towards -z, down the yard. The "Level/"
  // prefix is needed because yard() puts the patrol under Level.
  const std::string content = scene::seekerWithPatrol({0, 0, 12}, 180, "Level/");
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "HiderPlayer": ["Player"]}]},
    )" + yard(R"("TimeInSeconds": 60)", content) + "," + scene::hiderPlayer({0, 0, -13}) + "]}";
}

TEST_F(BotsTest, HiderMatchIsLostOneSecondAfterTheSeekerSeesThePlayer) {
  // Set before the load, so that whatever reads the state as the scene starts already finds 0.
  Preferences::Instance().setGameState(0);
  load(hiderMatch());
  advance(7.1);
  SeekerBotAI& seeker = *SeekerBotAI::Instance;
  // The hiding phase, 7 seconds in, has sent the seeker out.
  ASSERT_EQ(seeker.moveFSM, SeekerBotAI::MoveFSM::move);
  ASSERT_TRUE(seeker.CurTarget);
  EXPECT_EQ(seeker.Player, &object("Player").transform());
  // Stand where the seeker is heading, facing it.
  place("Player", seeker.CurTarget->position());
  const bool caught = advanceUntil(40.0, [&] { return seeker.isCaptured; });
  ASSERT_TRUE(caught);
  const double caughtAt = engine.clock().time();
  EXPECT_EQ(seeker.moveFSM, SeekerBotAI::MoveFSM::capture);
  EXPECT_FALSE(GameManager::Instance->isOver);
  EXPECT_TRUE(advanceUntil(1.5, [&] { return GameManager::Instance->isOver; }));
  // The catch is seen by advanceUntil itself, not after a long step as in the seeker match, so the
  // delay can be held to between 0.95 and 1.05 seconds.
  EXPECT_NEAR(engine.clock().time() - caughtAt, 1.0, 0.05);
}


}  // namespace
}  // namespace lamplight::testing
