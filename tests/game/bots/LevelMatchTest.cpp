#include "BotsFixture.h"
#include "SeekerScenes.h"
#include "game/bots/FieldOfView.h"
#include "game/bots/HidePointDetector.h"
#include "platform/physics/Physics.h"

#include <glm/gtc/constants.hpp>

namespace lamplight::testing {
namespace {

TEST_F(BotsTest, EveryLevelContentTemplateBuilds) {
  for (const char* name : {"HiderBot", "SeekerBot", "HidePointsSeeker1", "HidePointsSeeker2", "PatrolHider1",
                           "PatrolHider2", "ZonesHider1", "ZonesHider2"}) {
    Object* made = engine.service<SceneManager>().instantiate(name);
    EXPECT_TRUE(made) << name;
    if (made) engine.destroyImmediate(*made);
  }
}

// A seeker level as the match plays it: the level's own geometry with its hide points
// and bots, a seeker player whose lamp carries the view cone, the match managers.
std::string seekerMatch(const std::string& level) {
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "SeekerPlayer": ["Player"]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]}]},
    {"template": "LevelSeeker)" + level + R"(", "name": "Level", "children": [
      {"template": "HidePointsSeeker)" + level + R"(", "name": "HidePoints"}],
     "overrides": {"HidePoints/HiderBotManager": {"CountText": "Canvas/Count"}}},
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -13], "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}],
     "children": [{"name": "Lamp", "active": false, "position": [0, 1.1, 0], "components": [
       {"type": "FieldOfView", "viewRadius": 8, "viewAngle": 90, "targetMask": ["Bot"], "obstacleMask": ["Default"]}]}]}]})";
}

class SeekerLevel : public BotsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SeekerLevel, MatchIsWonTwoSecondsAfterTheLastFindNeeded) {
  load(seekerMatch(GetParam()));
  advance(12.0);
  // Seeking starts: the match switches the seeker's lamp on.
  object("Player/Lamp").setActive(true);
  std::vector<HiderAI*> bots = object("Level").getComponentsInChildren<HiderAI>();
  // The level's own tuning, handed over as it starts.
  const int needed = HiderBotManager::Instance->noOfHidersToWin;
  ASSERT_GT(needed, 0);
  ASSERT_LE(static_cast<size_t>(needed), bots.size());
  EXPECT_GE(bots.size(), 4u);
  EXPECT_GT(object("Level/HidePoints/Points").children().size(), bots.size());
  for (HiderAI* bot : bots) EXPECT_TRUE(bot->OnTarget) << bot->object().name() << " reached a hide point";

  // Walk up to each bot in turn from an open side and look at it.
  Physics& physics = engine.service<Physics>();
  double lastFindAt = -1;
  for (int visit = 0; visit < 20 && !GameManager::Instance->isCompleted; ++visit) {
    HiderAI* next = nullptr;
    for (HiderAI* bot : bots)
      if (!bot->isCaptured) next = bot;
    if (!next) break;
    const glm::vec3 body = next->MyMesh->transform().position();
    for (int turn = 0; turn < 8; ++turn) {
      const float a = glm::two_pi<float>() * static_cast<float>(turn) / 8.0f;
      const glm::vec3 away(std::sin(a), 0, std::cos(a));
      if (physics.raycast(body, away, 3.0f, LayerMask::named({"Default"}))) continue;
      place("Player", glm::vec3(body.x, 0, body.z) + away * 2.5f);
      object("Player").transform().lookAt(glm::vec3(body.x, 0, body.z));
      break;
    }
    advance(0.3);
    if (HiderBotManager::Instance->foundCount() >= needed && lastFindAt < 0) lastFindAt = engine.clock().time();
  }
  ASSERT_GE(lastFindAt, 0.0) << "found " << HiderBotManager::Instance->foundCount();
  EXPECT_EQ(text("Canvas/Count").substr(1), " / " + std::to_string(needed));
  EXPECT_TRUE(advanceUntil(2.5, [&] { return GameManager::Instance->isCompleted; }));
  EXPECT_GE(engine.clock().time() - lastFindAt, 1.6);
}

INSTANTIATE_TEST_SUITE_P(Levels, SeekerLevel, ::testing::Values("1", "2"));

// A hider level as the match plays it: geometry, the seeker bot with its patrol, the
// level's areas, and the player's stand-in.
std::string hiderMatch(const std::string& level) {
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "HideAndSeekManager", "components": [{"type": "HideAndSeekManager", "HiderPlayer": ["Player"],
      "PlayerDetectArea": "Level/Zones/PlayerDetectArea"}]},
    {"template": "LevelHider)" + level + R"(", "name": "Level", "children": [
      {"template": "PatrolHider)" + level + R"(", "name": "Patrol"},
      {"template": "ZonesHider)" + level + R"(", "name": "Zones"}]},
    )" + scene::hiderPlayer({0, 0, -13}) + "]}";
}

class HiderLevel : public BotsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HiderLevel, MatchIsLostOneSecondAfterTheSeekerSeesThePlayer) {
  Preferences::Instance().setGameState(0);
  load(hiderMatch(GetParam()));
  advance(7.1);
  SeekerBotAI& seeker = *SeekerBotAI::Instance;
  // The hiding phase, 7 seconds in, has sent the seeker out.
  ASSERT_EQ(seeker.moveFSM, SeekerBotAI::MoveFSM::move);
  ASSERT_TRUE(seeker.CurTarget);
  EXPECT_EQ(seeker.Player, &object("Player").transform());
  EXPECT_TRUE(object("Level/Zones/PlayerDetectArea").activeInHierarchy());
  // Stand where the seeker is heading, facing it.
  place("Player", seeker.CurTarget->position());
  const bool caught = advanceUntil(40.0, [&] { return seeker.isCaptured; });
  ASSERT_TRUE(caught);
  const double caughtAt = engine.clock().time();
  EXPECT_EQ(seeker.moveFSM, SeekerBotAI::MoveFSM::capture);
  EXPECT_FALSE(GameManager::Instance->isOver);
  EXPECT_TRUE(advanceUntil(1.5, [&] { return GameManager::Instance->isOver; }));
  EXPECT_NEAR(engine.clock().time() - caughtAt, 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Levels, HiderLevel, ::testing::Values("1", "2"));

}  // namespace
}  // namespace lamplight::testing
