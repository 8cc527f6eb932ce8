/*
 * Checks how a match ends, pauses and leaves for another scene, by calling the game object
 * directly and reading the outcome from saved preferences, panels, log lines and the scene name.
 * Role and level go into Preferences before playing() opens a match from them; the timer is
 * changed only after that. Table-driven tests reopen the match for each row within one test body,
 * so a row has to set the preferences it relies on. Preferences and the static AudioListener
 * fields outlive a single match, which some tests build on and others have to undo.
 */
#include "MatchFixture.h"

#include "game/match/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

#include <spdlog/sinks/base_sink.h>

#include <climits>
#include <functional>
#include <memory>

namespace lamplight {
namespace {

using testing::MatchTest;

// Shared set-up for the tests below. Calling playing() again within a test replaces the match with
// a fresh one, while the saved coins and unlocks stay as the last match left them.
class MatchResults : public MatchTest {
 protected:
  // A match already playing, in the saved role and level.
  void playing() {
    openMatch();
    engine.frame(kFrame);
  }
};

// A seeker earns 100 coins for each whole second left, but at least 500: 12.5 s gives 12 * 100 =
// 1200, while 3.9 s would give 300 and is raised to 500. A hider earns 1000 whatever the timer
// says.
TEST_F(MatchResults, RewardsTheSeekerForTheTimeLeftAndTheHiderWithAThousand) {
  struct Case {
    int role;
    float secondsLeft;
    int reward;
    int before = 250;
    // Holds only for the default balance of 250. A row that sets its own `before` must also give
    // `after`.
    int after = 250 + reward;  // a balance near the top stops there
  };
  // The last three rows test the limits of int. INT_MAX - 999 plus 1000 would be one too many and
  // stops at INT_MAX, whereas INT_MIN plus 1000 is an ordinary sum, so a negative balance is
  // neither reset nor clamped.
  const Case cases[] = {{1, 3.9f, 500}, {1, 12.5f, 1200}, {1, 5.0f, 500}, {1, 0.0f, 500},
                        {1, 61.99f, 6100}, {0, 3.0f, 1000}, {0, 100.0f, 1000},
                        {1, 12.5f, 1200, INT_MAX - 100, INT_MAX}, {0, 3.0f, 1000, INT_MAX - 999, INT_MAX},
                        {0, 3.0f, 1000, INT_MIN, INT_MIN + 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "role " << c.role << ", " << c.secondsLeft << " s left, " << c.before << " coins");
    Preferences::Instance().setGameState(c.role);
    Preferences::Instance().setCoins(c.before);
    playing();
    // Set once the match is open, because the reward is worked out from the time left at the
    // moment LevelComplete() is called.
    timer().totalTime = c.secondsLeft;
    log::Capture capture;
    game().LevelComplete();
    EXPECT_EQ(Preferences::Instance().Coins(), c.after);
    // The panel shows the reward earned, not the coins added: at INT_MAX - 100 it still reads 1200
    // though only 100 fit.
    EXPECT_EQ(text("RewardText"), std::to_string(c.reward));
    EXPECT_EQ(text("Coins"), std::to_string(c.after) + " $");
    EXPECT_TRUE(capture.contains("Level Complete Fun"));
    EXPECT_TRUE(capture.contains("Level Complete" + std::to_string(c.role)));
    EXPECT_FALSE(timer().running());
  }
}

// The unlock rises by one only when the level won is the highest unlocked and another follows it.
// Winning level 1 with 3 unlocked leaves 3, and winning level 3 of 3 also leaves 3 and takes the
// next button away.
TEST_F(MatchResults, UnlocksTheNextLevelOnlyAfterTheHighestAndHidesNextAfterTheLast) {
  struct Case {
    const char* name;
    int role, level, unlock;
    int unlockAfter;
    bool nextShown;
  };
  // The fixture has 2 hider levels and 3 seeker levels.
  const Case cases[] = {
      {"seeker highest", 1, 2, 2, 3, true},
      {"seeker replays an earlier level", 1, 1, 3, 3, true},
      {"seeker last level", 1, 3, 3, 3, false},
      {"hider highest", 0, 1, 1, 2, true},
      {"hider last level", 0, 2, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& prefs = Preferences::Instance();
    prefs.setGameState(c.role);
    if (c.role == 1) {
      prefs.setSeekerLevel(c.level);
      prefs.setSeekerLevelUnlock(c.unlock);
    } else {
      prefs.setHiderLevel(c.level);
      prefs.setHiderLevelUnlock(c.unlock);
    }
    playing();
    // Both sets of controls are asked for first, so that finding the role's own controls hidden
    // later shows that the ending hid them.
    game().ShowSeekerControls();
    game().ShowHiderControls();
    log::Capture capture;
    game().LevelComplete();
    EXPECT_EQ(c.role == 1 ? prefs.SeekerLevelUnlock() : prefs.HiderLevelUnlock(), c.unlockAfter);
    // The misspelling is the logged text and has to match it. The line appears only when a
    // seeker's unlock really moves, so not for a replay, the last level or a hider.
    EXPECT_EQ(capture.contains("Seeker comlete"), c.role == 1 && c.unlockAfter != c.unlock);
    // The logged unlock is the one from before the win: the "seeker highest" row logs 2 although 3
    // is saved by the time this is checked. A hider's win leaves the seeker's unlock alone, so
    // there the saved value serves.
    EXPECT_TRUE(capture.contains("Seeker level= " + std::to_string(prefs.SeekerLevel()) +
                                 " Seeker Unlock= " + std::to_string(c.role == 1 ? c.unlock : prefs.SeekerLevelUnlock())));
    EXPECT_TRUE(active("pnLevelComplete"));
    EXPECT_FALSE(active("pnGamePlay"));
    EXPECT_FALSE(active(c.role == 1 ? "SeekerControls" : "HiderControls"));
    EXPECT_EQ(active("nextButton"), c.nextShown);
  }
}

// Calls back at every line logged while it lives.
class EveryLogLine : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  // The callback runs inside the logging call, so it sees the state in the middle of whatever is
  // logging. It must not log to the same logger itself, or it would call itself again without end.
  explicit EveryLogLine(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg&) override { call_(); }
  void flush_() override {}

 private:
  std::function<void()> call_;
};

// What a kill would leave on disk at each line the level's end logs: the balance and
// the role's unlock from before the win, or both from after it, never one of each.
TEST_F(MatchResults, TheRewardAndTheUnlockItBringsAreOneSave) {
  // Both roles start from 250 coins with level 1 as the highest unlocked, so the win has to change
  // the balance and the unlock together.
  for (int role : {0, 1}) {
    SCOPED_TRACE(role == 1 ? "seeker" : "hider");
    auto& prefs = Preferences::Instance();
    prefs.setGameState(role);
    prefs.setCoins(250);
    for (auto set : {&Preferences::setSeekerLevel, &Preferences::setSeekerLevelUnlock, &Preferences::setHiderLevel,
                     &Preferences::setHiderLevelUnlock})
      (prefs.*set)(1);
    playing();
    timer().totalTime = 12.0f;
    const std::string unlockKey = role == 1 ? "seekerlevelUnlock" : "hiderlevelUnlock";
    std::vector<std::pair<long long, long long>> seen;
    // The callback holds references to locals of this loop pass, so the sink must be taken off the
    // logger before they go out of scope.
    auto watch = std::make_shared<EveryLogLine>([&] {
      auto rows = rowsOnDisk();
      seen.emplace_back(rows["coins"], rows[unlockKey]);
    });
    log::logger().sinks().push_back(watch);
    game().LevelComplete();
    // Removes whichever sink is last, which is the watcher only as long as nothing else adds or
    // removes one in between.
    log::logger().sinks().pop_back();
    // With 12 s left the seeker ends at 250 + 1200 = 1450 and the hider at 250 + 1000 = 1250.
    const long long after = 250 + (role == 1 ? 1200 : 1000);
    ASSERT_GE(seen.size(), 3u);  // "Level Complete Fun" and the sequence's two lines at least
    for (auto [coins, unlock] : seen)
      EXPECT_TRUE((coins == 250 && unlock == 1) || (coins == after && unlock == 2))
          << coins << " coins saved with level " << unlock << " unlocked";
    // The loop above would also accept a win that was never written, so the final rows are checked
    // for the new values.
    auto rows = rowsOnDisk();
    EXPECT_EQ(rows["coins"], after);
    EXPECT_EQ(rows[unlockKey], 2);
  }
}

TEST_F(MatchResults, TheLevelCompleteSequencePausesTheSoundAfterTwoSeconds) {
  AudioListener::pause = true;  // left over from the previous match
  playing();
  EXPECT_FALSE(AudioListener::pause);
  game().LevelComplete();
  // The two steps bracket the delay: still playing at 1.9 s, paused at 2.1 s.
  advance(1.9);
  EXPECT_FALSE(AudioListener::pause);
  advance(0.2);
  EXPECT_TRUE(AudioListener::pause);
  // The flag is static and would otherwise stay set for whatever test runs next in this process.
  AudioListener::pause = false;
}

// Whichever ending comes first decides the panel, the coins and the unlock; later calls change
// none of them. Both orders are tried, with a fresh match between them.
TEST_F(MatchResults, TheFirstEndingWins) {
  Preferences::Instance().setGameState(1);
  playing();
  timer().totalTime = 30.0f;
  log::Capture capture;
  game().LevelComplete();
  game().GameOver();
  game().LevelComplete();
  advance(3.0);
  EXPECT_TRUE(game().isCompleted);
  EXPECT_TRUE(game().isOver);
  EXPECT_FALSE(active("pnGameOver"));
  EXPECT_TRUE(active("pnLevelComplete"));
  // 30 s at 100 coins each, paid once although LevelComplete() was called twice.
  EXPECT_EQ(Preferences::Instance().Coins(), 3000);
  EXPECT_EQ(capture.count("Level Complete Fun"), 1u);
  // The late GameOver() still logs its line, even though its panel stays hidden.
  EXPECT_EQ(capture.count("Game Over Fun"), 1u);

  playing();  // a fresh match: now the game over comes first
  ASSERT_FALSE(game().isOver);
  // Put back to 1 so that an unlock wrongly granted by the late LevelComplete() below would show
  // as 2.
  Preferences::Instance().setSeekerLevelUnlock(1);
  game().ShowSeekerControls();
  // Stands for a sprint button held down as the match is lost; the ending has to release it.
  engine.input().setAxis("sprint", 1.0f);
  game().GameOver();
  game().LevelComplete();
  game().GameOver();
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_FALSE(active("pnGamePlay"));
  EXPECT_FALSE(active("pnLevelComplete"));
  EXPECT_EQ(engine.input().axis("sprint"), 0.0f);
  EXPECT_FALSE(timer().running());
  EXPECT_EQ(Preferences::Instance().Coins(), 3000);
  EXPECT_EQ(Preferences::Instance().SeekerLevelUnlock(), 1);
  // Controls asked for after the end stay hidden.
  game().ShowHiderControls();
  EXPECT_FALSE(active("HiderControls"));
}

TEST_F(MatchResults, AHiderLevelCompleteIsReported) {
  Preferences::Instance().setGameState(0);
  Preferences::Instance().setHiderLevel(2);
  playing();
  game().LevelComplete();
  const auto records = analytics();
  // Stops the test here if the count is off, since the lines below index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["event"], "level_complete2");
  EXPECT_EQ(records[0]["data"], nlohmann::json({{"level_index", 2}}));
}

TEST_F(MatchResults, PauseStopsTimeAndResumeRestoresIt) {
  playing();
  game().btn_pause();
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  EXPECT_TRUE(active("pnPause"));
  EXPECT_FALSE(active("pnGamePlay"));
  game().btn_resume();
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  EXPECT_FALSE(active("pnPause"));
  EXPECT_TRUE(active("pnGamePlay"));
}

TEST_F(MatchResults, LosingFocusPausesWithTheSoundAndResumeBringsBothBack) {
  AudioListener::pause = false;
  playing();
  Preferences::Instance().setCoins(1234);
  engine.app().enterBackground();  // as the window's focus loss or a phone's home button
  engine.frame(kFrame);
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  EXPECT_TRUE(active("pnPause"));
  EXPECT_FALSE(active("pnGamePlay"));
  EXPECT_TRUE(AudioListener::pause);
  EXPECT_EQ(rowsOnDisk()["coins"], 1234);  // nothing waits to be written

  // Back in front, the pause panel waits for the player, and so does the sound.
  engine.app().enterForeground();
  advance(1.0);
  EXPECT_TRUE(active("pnPause"));
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause);
  game().btn_resume();
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  EXPECT_TRUE(active("pnGamePlay"));
  EXPECT_FALSE(AudioListener::pause);

  // The pause button keeps the sound on, and focus lost then does not take it along
  // for good: resuming gives it back as it was.
  game().btn_pause();
  engine.app().enterBackground();
  engine.frame(kFrame);
  engine.app().enterForeground();
  game().btn_resume();
  EXPECT_FALSE(AudioListener::pause);

  // Under an open briefing, which holds the match too, resuming keeps it standing.
  game().holdTime(GameManager::TimeHold::Briefing);
  engine.app().enterBackground();
  engine.frame(kFrame);
  engine.app().enterForeground();
  game().btn_resume();
  // Time is held per reason: resuming drops the pause's hold, but the briefing's remains, and the
  // scale returns to 1 only when that is released too.
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  game().releaseTime(GameManager::TimeHold::Briefing);
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);

  // Once the match has ended there is nothing to pause.
  game().GameOver();
  advance(0.1);
  engine.app().enterBackground();
  engine.frame(kFrame);
  EXPECT_FALSE(active("pnPause"));
}

TEST_F(MatchResults, TheButtonsLoadTheirScenes) {
  struct Case {
    const char* name;
    void (GameManager::*press)();
    bool paused;
    // Seconds between the press and the scene change; 0 means the scene has changed after the next
    // frame.
    double loadsAfter;
    const char* scene;
  };
  const Case cases[] = {
      {"replay", &GameManager::btn_Replay, false, 0.0, "LoadingScene"},
      {"next", &GameManager::btn_Next, false, 0.0, "LoadingScene"},
      {"main menu", &GameManager::btn_MainMenu, false, 0.5, "MainMenu"},
      {"main menu while paused", &GameManager::btn_MainMenu, true, 0.5, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playing();
    EXPECT_FALSE(active("pnPleaseWait"));
    if (c.paused) game().btn_pause();
    (game().*c.press)();
    EXPECT_TRUE(active("pnPleaseWait"));
    EXPECT_EQ(engine.clock().timeScale(), 1.0f) << "a load never leaves the game paused";
    if (c.loadsAfter > 0) {
      // Checks just before and just after the delay: for 0.5 s the match scene is still there at
      // 0.4 s and gone at 0.6 s. A pause beforehand does not lengthen the wait.
      advance(c.loadsAfter - 0.1);
      EXPECT_EQ(sceneName(), "GamePlay");
      advance(0.2);
    } else {
      engine.frame(kFrame);
    }
    EXPECT_EQ(sceneName(), c.scene);
  }
}

TEST_F(MatchResults, NextMovesToTheFollowingLevelUpToTheLast) {
  struct Case {
    int role, level, levelAfter;
  };
  const Case cases[] = {{1, 1, 2}, {1, 3, 3}, {0, 1, 2}, {0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "role " << c.role << " level " << c.level);
    auto& prefs = Preferences::Instance();
    prefs.setGameState(c.role);
    // Both roles are set to level 1 before the row's own level is written, so the last check can
    // tell that moving one role on leaves the other where it was.
    prefs.setSeekerLevel(1);
    prefs.setHiderLevel(1);
    (prefs.*(c.role == 1 ? &Preferences::setSeekerLevel : &Preferences::setHiderLevel))(c.level);
    playing();
    game().btn_Next();
    engine.frame(kFrame);
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(c.role == 1 ? prefs.SeekerLevel() : prefs.HiderLevel(), c.levelAfter);
    EXPECT_EQ(c.role == 1 ? prefs.HiderLevel() : prefs.SeekerLevel(), 1);
  }
}

TEST_F(MatchResults, QualityAndSoundTogglesShowOneMarkEach) {
  // The volume is static and may be left over from another test; the sound marks expected below
  // depend on it.
  AudioListener::volume = 1.0f;
  playing();
  EXPECT_TRUE(active("LowImg"));
  EXPECT_FALSE(active("HighImg"));
  EXPECT_TRUE(active("SoundOnBtn"));
  EXPECT_FALSE(active("SoundOffBtn"));

  // The saved setting and the renderer's level are different numbers: setting 1 selects level 5,
  // setting 0 selects level 0.
  game().Quality(1);
  EXPECT_EQ(engine.service<Renderer>().qualityLevel(), 5);
  EXPECT_EQ(Preferences::Instance().Quality(), 1);
  EXPECT_FALSE(active("LowImg"));
  EXPECT_TRUE(active("HighImg"));
  game().Quality(0);
  EXPECT_EQ(engine.service<Renderer>().qualityLevel(), 0);
  EXPECT_TRUE(active("LowImg"));
  game().Quality(7);  // no level of its own: the marks stay, the value is kept
  EXPECT_EQ(engine.service<Renderer>().qualityLevel(), 0);
  EXPECT_EQ(Preferences::Instance().Quality(), 7);
  EXPECT_TRUE(active("LowImg"));

  game().Sound(0);
  EXPECT_EQ(AudioListener::volume, 0.0f);
  EXPECT_FALSE(active("SoundOnBtn"));
  EXPECT_TRUE(active("SoundOffBtn"));
  game().Sound(1);
  EXPECT_EQ(AudioListener::volume, 1.0f);
  EXPECT_TRUE(active("SoundOnBtn"));
  EXPECT_FALSE(active("SoundOffBtn"));
}

// Hiding a role's controls mid-press must not leave the character running: the
// axes the controls hold are zeroed, and the others are left alone.
TEST_F(MatchResults, HidingControlsZeroesTheHeldMovementAxesOnly) {
  playing();
  auto& input = engine.input();
  for (auto hide : {&GameManager::HideSeekerControls, &GameManager::HideHiderControls}) {
    // All five axes are pressed again for each hide call, otherwise the second would find the
    // three already at zero and prove nothing.
    for (const char* axis : {"sprint", "Vertical", "crouch", "Horizontal", "Mouse X"}) input.setAxis(axis, 1.0f);
    (game().*hide)();
    EXPECT_EQ(input.axis("sprint"), 0.0f);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.axis("crouch"), 0.0f);
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_EQ(input.axis("Mouse X"), 1.0f);
  }
}

}  // namespace
}  // namespace lamplight
