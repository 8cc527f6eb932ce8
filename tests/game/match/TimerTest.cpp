/*
 * Follows the level timer from the time it takes over from the active level to what happens when
 * that time runs out. A frame is run after opening the match before the handed-over values are
 * read. The timer then stays idle until started, counts game time, and on running out leads a
 * hider to level complete and a seeker to game over, each after a delay. The last tests cover a
 * time-out that meets a match already won or lost.
 */
#include "MatchFixture.h"

#include "game/bots/HiderBotManager.h"
#include "platform/ui/Image.h"

namespace lamplight {
namespace {

using testing::MatchTest;

class LevelTimer : public MatchTest {};

// Role and level together choose the level object. Seeker level 2 has no time to give, so the
// timer keeps 120 s.
TEST_F(LevelTimer, TakesTheActiveLevelsTimeOrTwoMinutes) {
  struct Case {
    int role, level;
    float time;
  };
  // Seeker level 2 of the fixture has no LevelMechanism.
  const Case cases[] = {{0, 1, 30.0f}, {0, 2, 40.0f}, {1, 1, 50.0f}, {1, 2, 120.0f}, {1, 3, 70.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "role " << c.role << " level " << c.level);
    Preferences::Instance().setGameState(c.role);
    (Preferences::Instance().*(c.role == 1 ? &Preferences::setSeekerLevel : &Preferences::setHiderLevel))(c.level);
    openMatch();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(timer().totalTime, c.time);
  }
}

TEST_F(LevelTimer, AHiderLevelHandsOverItsOwnDetectAreas) {
  struct Case {
    int level;
    const char* holder;
  };
  // Level 2 has none of its own: the scene's holder stays.
  for (const Case& c : {Case{1, "H1Areas"}, Case{2, "PlayerDetectArea"}}) {
    SCOPED_TRACE(c.level);
    Preferences::Instance().setGameState(0);
    Preferences::Instance().setHiderLevel(c.level);
    openMatch();
    engine.frame(kFrame);
    EXPECT_EQ(manager().PlayerDetectArea.get(), named(c.holder));
  }
}

// The values 2 and 4 come from the first seeker level's NoOfHidertoWin and NoOfTimeHiderChangePos
// in the scene.
TEST_F(LevelTimer, ASeekerLevelTellsTheHiderBotsHowManyToFindAndHowOftenTheyMayMove) {
  openMatch();  // seeker level 1
  engine.frame(kFrame);
  ASSERT_TRUE(HiderBotManager::Instance);
  EXPECT_EQ(HiderBotManager::Instance->noOfHidersToWin, 2);
  EXPECT_EQ(HiderBotManager::Instance->CurrentChangeCountAllow, 4);
}

TEST_F(LevelTimer, CountsGameTimeOnceStartedAndShowsMinutesAndSeconds) {
  openMatch();  // seeker level 1: 50 s
  engine.frame(kFrame);
  advance(5.0);
  EXPECT_FLOAT_EQ(timer().totalTime, 50.0f);  // idle until started
  EXPECT_FALSE(active("TimerBg"));
  EXPECT_FALSE(named("Timer")->getComponent<Image>()->enabled());

  timer().StartTimer();
  EXPECT_TRUE(active("TimerBg"));
  EXPECT_TRUE(named("Timer")->getComponent<Image>()->enabled());
  advance(10.0);
  EXPECT_NEAR(timer().totalTime, 40.0f, 0.05f);
  EXPECT_EQ(text("TimerText"), "00:40");

  game().btn_pause();
  // The 30 s pass while the game is paused, so the remaining time must still be about 40 s; after
  // resuming, one second brings it to 39.
  advance(30.0);
  EXPECT_NEAR(timer().totalTime, 40.0f, 0.05f);
  game().btn_resume();
  advance(1.0);
  EXPECT_EQ(text("TimerText"), "00:39");
  timer().StopTime();
  advance(3.0);
  EXPECT_EQ(text("TimerText"), "00:39");
}

// The timer starts at 0.45 s. At 0.4 s about 0.05 s is left, which already reads 00:00 though the
// timer still runs; at 0.5 s it has gone below zero and stopped. Level complete follows about a
// second after that.
TEST_F(LevelTimer, AHiderWhoOutlastsTheTimerCompletesTheLevelASecondLater) {
  Preferences::Instance().setGameState(0);
  openMatch();
  engine.frame(kFrame);
  timer().totalTime = 0.45f;
  timer().StartTimer();
  game().ShowHiderControls();
  // A stick held at the time-out must be released by the game, since the controls that would
  // release it are hidden.
  engine.input().setAxis("Vertical", 1.0f);
  advance(0.4);
  EXPECT_EQ(text("TimerText"), "00:00");
  EXPECT_TRUE(timer().running());  // not yet below zero
  advance(0.1);
  EXPECT_FALSE(timer().running());
  EXPECT_EQ(text("TimerText"), "00:00");
  EXPECT_FALSE(active("HiderControls"));
  EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
  EXPECT_FALSE(active("TimeOverText"));
  advance(0.9);
  EXPECT_FALSE(game().isCompleted);
  advance(0.2);
  EXPECT_TRUE(game().isCompleted);
  // The level complete has paid the hider's reward into an empty balance.
  EXPECT_EQ(Preferences::Instance().Coins(), 1000);
}

TEST_F(LevelTimer, ASeekerOutOfTimeSeesTimeOverThenLosesTwoSecondsLater) {
  openMatch();
  engine.frame(kFrame);
  timer().totalTime = 0.1f;
  timer().StartTimer();
  game().ShowSeekerControls();
  advance(0.2);
  EXPECT_FALSE(active("SeekerControls"));
  EXPECT_TRUE(active("TimeOverText"));
  // Still just inside the two seconds that began at about 0.1 s, so the text shows but the match
  // is not yet lost.
  advance(1.9);
  EXPECT_FALSE(game().isOver);
  advance(0.2);
  EXPECT_FALSE(active("TimeOverText"));
  EXPECT_TRUE(game().isOver);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_EQ(Preferences::Instance().Coins(), 0);
}

TEST_F(LevelTimer, ATimeOutAfterTheLastFindChangesNothingButTheTimeOverText) {
  openMatch();
  engine.frame(kFrame);
  timer().totalTime = 1.0f;
  timer().StartTimer();
  // The last hider was found just before the time ran out; the level complete that
  // the find scheduled arrives before the time-out's game over.
  advance(1.2);
  EXPECT_TRUE(active("TimeOverText"));
  game().LevelComplete();
  EXPECT_TRUE(game().isCompleted);
  // Long enough for the game over scheduled by the time-out to arrive. It must not replace the
  // level complete panel or touch the 500 coins of the win.
  advance(2.0);
  EXPECT_FALSE(active("TimeOverText"));
  EXPECT_TRUE(game().isOver);  // the late game over only sets its flag
  EXPECT_FALSE(active("pnGameOver"));
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_EQ(Preferences::Instance().Coins(), 500);
}

TEST_F(LevelTimer, ATimeOutOnceTheMatchIsOverDoesNothing) {
  openMatch();
  engine.frame(kFrame);
  timer().StartTimer();
  game().ShowSeekerControls();
  game().isOver = true;  // as a capture would have left it, before the timer stopped
  // Hands the timer a time below zero directly, instead of waiting for the level's 50 s to pass.
  timer().UpdateLevelTimer(-1.0f);
  // Longer than the two seconds a seeker's time-out takes to end the match, so a scheduled game
  // over would have shown itself by now.
  advance(3.0);
  EXPECT_TRUE(timer().running());
  EXPECT_TRUE(active("SeekerControls"));
  EXPECT_FALSE(active("TimeOverText"));
}

}  // namespace
}  // namespace lamplight
