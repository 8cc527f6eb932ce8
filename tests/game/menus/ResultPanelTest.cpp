#include "MenuFixture.h"

#include "game/levels/LevelCatalog.h"
#include "game/match/Timer.h"
#include "support/ScriptTap.h"

namespace lamplight {
namespace {

using testing::MenuTest;

// A real match played to its end, then one of its result panel's buttons followed
// through every scene it leads to, with taps that go through the hit-test as a
// finger's do (so a panel or an ad left over a button fails the tap).
class ResultPanel : public MenuTest {
 protected:
  static constexpr int kHider = 0, kSeeker = 1;

  void playMatch(int role, int level) {
    auto& prefs = Preferences::Instance();
    prefs.setTutorial(1);
    prefs.setGameState(role);
    role == kHider ? prefs.setHiderLevel(level) : prefs.setSeekerLevel(level);
    role == kHider ? prefs.setHiderLevelUnlock(level) : prefs.setSeekerLevelUnlock(level);
    ASSERT_NO_FATAL_FAILURE(load("GamePlay"));
    ASSERT_TRUE(fingerTap("btnCloseBriefing"));
  }
  // Lets the clock run out: a hider who outlasts it wins, a seeker loses. An
  // interstitial follows the panel; its close button works 2 s after it shows.
  void endMatch(int role, const char* panel) {
    // The match clock runs from the end of the hiding time (a hider's) or the countdown.
    advance(role == kHider ? 8.0 : 12.5);
    ASSERT_TRUE(Timer::Instance);
    Timer::Instance->totalTime = 0.3f;
    ASSERT_TRUE(waitFor([&] { return shown(panel); }, 5.0)) << panel;
    ASSERT_TRUE(waitFor([&] { return engine.find("SandboxAd") != nullptr; }, 4.0));
    advance(2.1);
    ASSERT_TRUE(fingerTap("AdClose"));
  }
  template <class Condition>
  bool waitFor(Condition condition, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += kFrame) {
      if (condition()) return true;
      engine.frame(kFrame);
    }
    return condition();
  }
  bool fingerTap(const std::string& name) {
    const bool tapped = test::scriptTap(engine, name, kFrame);
    EXPECT_TRUE(tapped) << "could not tap " << name;
    return tapped;
  }
  std::string levelShown(int role) {
    const auto& catalog = engine.service<LevelCatalog>();
    const char* prefix = role == kHider ? "HiderLevel" : "SeekerLevel";
    std::string found;
    for (int n = 1; n <= catalog.count(role); ++n)
      if (shown(prefix + std::to_string(n))) found += (found.empty() ? "" : ",") + std::to_string(n);
    return found;
  }
};

TEST_F(ResultPanel, NextAndReplayPlayTheirLevelAfterTheLoadingBar) {
  struct Case {
    const char* name;
    int role, level;
    const char* panel;
    const char* button;
    int levelAfter, unlockAfter;
  };
  // Even levels: no review prompt over the panel.
  const Case cases[] = {
      {"next after a won hider level", kHider, 2, "pnLevelComplete", "nextButton", 3, 3},
      {"replay after a won hider level", kHider, 2, "pnLevelComplete", "btn_Replay", 2, 3},
      {"replay after a lost seeker level", kSeeker, 2, "pnGameOver", "btn_Replay", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(playMatch(c.role, c.level));
    ASSERT_NO_FATAL_FAILURE(endMatch(c.role, c.panel));
    ASSERT_TRUE(fingerTap(c.button));
    EXPECT_EQ(sceneName(), "LoadingScene");
    advance(1.2);
    ASSERT_EQ(sceneName(), "GamePlay");
    auto& prefs = Preferences::Instance();
    EXPECT_EQ(c.role == kHider ? prefs.HiderLevel() : prefs.SeekerLevel(), c.levelAfter);
    EXPECT_EQ(c.role == kHider ? prefs.HiderLevelUnlock() : prefs.SeekerLevelUnlock(), c.unlockAfter);
    EXPECT_EQ(prefs.GameState(), c.role);
    EXPECT_EQ(levelShown(c.role), std::to_string(c.levelAfter));
    // The new match opens as any does: with the level's own briefing, and plays on.
    ASSERT_TRUE(shown("panelMission"));
    EXPECT_EQ(text("txtMission"), engine.service<LevelCatalog>().level(c.role, c.levelAfter)->briefing);
    ASSERT_TRUE(fingerTap("btnCloseBriefing"));
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  }
}

TEST_F(ResultPanel, MainMenuLeadsToAWorkingMenuFromEitherPanel) {
  struct Case {
    int role;
    const char* panel;
  };
  for (const Case c : {Case{kHider, "pnLevelComplete"}, Case{kSeeker, "pnGameOver"}}) {
    SCOPED_TRACE(c.panel);
    ASSERT_NO_FATAL_FAILURE(playMatch(c.role, 2));
    ASSERT_NO_FATAL_FAILURE(endMatch(c.role, c.panel));
    ASSERT_TRUE(fingerTap("btn_MainMenu"));
    advance(0.6);
    ASSERT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    // From there the player goes on to the levels again.
    advance(1.0);
    ASSERT_TRUE(fingerTap("btn_Play"));
    EXPECT_EQ(sceneName(), "LevelSelection");
  }
}

}  // namespace
}  // namespace lamplight
