// Level analytics and the review prompt over whole matches: the shipped gameplay
// scene, played level after level through its own buttons, with analytics.jsonl read
// back from the data folder.
#include "MatchFixture.h"
#include "support/AssetsDir.h"

#include "game/bots/HiderAI.h"
#include "game/bots/LifeSaver.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/ads_sdk/StoreReview.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <functional>
#include <optional>

namespace lamplight {
namespace {

using nlohmann::json;
using testing::MatchTest;

class LevelEvents : public MatchTest {
 protected:
  static constexpr int kLevels = 3;

  LevelEvents() {
    // No interstitial covers the result panels: only the review prompt is at stake.
    auto& settings = engine.service<AdSandbox>().settings();
    for (int n = 0; n < int(AdNetwork::Count); ++n) settings.unit(AdNetwork(n), AdKind::Interstitial).enabled = false;
  }

  void openGamePlay() {
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(test::assetsDir()), "");
    auto result = scenes.loadSceneNow("GamePlay");
    ASSERT_TRUE(result.ok()) << result.error;
    engine.frame(kFrame);
  }

  // Frames until `done` holds, at most `seconds` of them.
  bool advanceUntil(const std::function<bool()>& done, double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0 && !done(); --i) engine.frame(kFrame);
    return done();
  }

  bool shown(const std::string& name) {
    Object* object = named(name);
    return object && object->activeInHierarchy();
  }

  // The seeker freezes the hider bots with the power-up, then stands before each
  // hidden one in turn, where nothing of the level is between its lamp and the bot.
  void catchTheHiders() {
    ASSERT_NO_FATAL_FAILURE(tap("OpenBtn"));
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tap("FreezeBtn"));
    Object* seeker = named("Seeker0");
    auto& physics = engine.service<Physics>();
    for (int visit = 0; visit < 40 && !shown("pnLevelComplete"); ++visit) {
      std::optional<glm::vec3> spot;
      glm::vec3 body{0.0f};
      for (auto* bot : engine.findObjectsOfType<HiderAI>()) {
        if (bot->isCaptured || !bot->MyMesh) continue;
        body = bot->MyMesh->transform().position();
        for (float away : {2.5f, 1.8f, 3.5f})
          for (int heading = 0; heading < 360 && !spot; heading += 30) {
            const float radians = glm::radians(static_cast<float>(heading));
            const glm::vec3 feet =
                glm::vec3(body.x, 0.0f, body.z) + away * glm::vec3(std::sin(radians), 0.0f, std::cos(radians));
            if (!physics.linecast(feet + glm::vec3(0, 1.1f, 0), body, LayerMask::of(0)) &&
                physics.overlapSphere(feet + glm::vec3(0, 1, 0), 0.5f, LayerMask::of(0)).empty())
              spot = feet;
          }
        if (spot) break;
      }
      if (!spot) {
        advance(0.5);  // the level's last catch is still being counted
        continue;
      }
      seeker->transform().setPosition(*spot);
      seeker->transform().lookAt(glm::vec3(body.x, spot->y, body.z));
      advance(0.5);
    }
  }

  // The hider runs into the level's safe zone where it has one; elsewhere it keeps
  // the seeker frozen, buying the power-up again as each one runs out, until the time
  // is up.
  void outlastTheSeeker() {
    for (auto* saver : engine.findObjectsOfType<LifeSaver>())
      if (saver->object().activeInHierarchy()) {
        named("Hider0")->transform().setPosition(saver->transform().position());
        return;
      }
    for (int step = 0; step < 1000 && !shown("pnLevelComplete") && !shown("pnGameOver"); ++step) {
      if (!shown("PowerUpTimer")) {
        if (shown("OpenBtn")) ASSERT_NO_FATAL_FAILURE(tap("OpenBtn"));
        advance(0.4);  // the panel slides open
        if (shown("FreezeBtn") && named("FreezeBtn")->getComponent<Button>()->interactable)
          ASSERT_NO_FATAL_FAILURE(tap("FreezeBtn"));
      }
      advance(0.25);
    }
  }

  struct Played {
    bool reviewShown = false;
    int reviewRequests = 0;
  };

  // One level from the briefing to the level-complete panel, and on to the next level
  // with its button; what the review service saw meanwhile.
  Played playLevel(int role, int level) {
    Played played;
    auto& review = engine.service<ReviewService>();
    const int requestsBefore = review.requests;
    EXPECT_TRUE(advanceUntil([&] { return shown("btnCloseBriefing"); }, 2.0));
    tap("btnCloseBriefing");
    const std::string controls = role == 1 ? "SeekerControls" : "HiderControls";
    EXPECT_TRUE(advanceUntil([&] { return shown(controls); }, 15.0)) << "level " << level;
    if (role == 1) catchTheHiders();
    else outlastTheSeeker();
    EXPECT_TRUE(advanceUntil([&] { return shown("pnLevelComplete"); }, 10.0)) << "role " << role << " level " << level;
    advance(0.5);  // the review request completes at a frame of its own
    played.reviewRequests = review.requests - requestsBefore;
    played.reviewShown = engine.find("ReviewDialog") != nullptr;
    if (played.reviewShown) tap("ReviewNotNow");
    tap("nextButton");
    EXPECT_TRUE(advanceUntil([&] { return sceneName() == "GamePlay"; }, 5.0));
    engine.frame(kFrame);
    return played;
  }
};

// Three levels of each role, won one after the other as a player does: each match
// writes its start and complete events with the role's entries, and the store's
// review prompt comes after levels 1 and 3 and is not even asked for after level 2.
TEST_F(LevelEvents, MatchesOfBothRolesReportTheirLevelsAndAskForAReviewAfterOddOnes) {
  auto& prefs = Preferences::Instance();
  prefs.setCoins(100000);  // the seeker's freezes
  std::vector<json> expected;
  for (int role : {1, 0}) {
    SCOPED_TRACE(role == 1 ? "seeker" : "hider");
    prefs.setGameState(role);
    if (role == 1) prefs.setSeekerLevel(1);
    else prefs.setHiderLevel(1);
    ASSERT_NO_FATAL_FAILURE(openGamePlay());
    for (int level = 1; level <= kLevels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const Played played = playLevel(role, level);
      ASSERT_FALSE(HasFailure());
      const bool odd = level % 2 == 1;
      EXPECT_EQ(played.reviewShown, odd);
      EXPECT_EQ(played.reviewRequests, odd ? 1 : 0);
      if (role == 1) {
        expected.push_back({{"event", "level_start"}, {"data", {{"level_name", "level_start"}, {"level_index", level}}}});
        expected.push_back(
            {{"event", "level_complete"}, {"data", {{"level_name", "level_complete"}, {"level_index", level}}}});
      } else {
        expected.push_back({{"event", "level_start2"}, {"data", {{"level_index", level}}}});
        expected.push_back({{"event", "level_complete2"}, {"data", {{"level_index", level}}}});
      }
    }
    EXPECT_EQ(role == 1 ? prefs.SeekerLevel() : prefs.HiderLevel(), kLevels + 1);
  }

  const std::vector<json> records = analytics();
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].dump());
    EXPECT_EQ(records[i]["event"], expected[i]["event"]);
    EXPECT_EQ(records[i]["data"], expected[i]["data"]);  // exactly these entries, no others
    EXPECT_TRUE(records[i]["t"].is_number());
    EXPECT_TRUE(records[i]["utc"].is_string());
  }
}

}  // namespace
}  // namespace lamplight
