/*
 * Checks how a match opens in the seeker and hider roles: the countdown, the cameras and objects
 * switched around it, the chosen character, the start report and the regain prompt. The tests put
 * their choices into Preferences first, so that openMatch loads the scene with them in place. They
 * then step the engine in fixed frames of a sixtieth of a second and read back object activity,
 * label text and analytics, so the times below are simulated seconds.
 */
#include "MatchFixture.h"

#include "game/player/FollowCameraRig.h"
#include "support/RecordingTutorial.h"

namespace lamplight {
namespace {

using testing::MatchTest;

// The inherited constructor marks the tutorial as done, so a test that wants it pending has to
// clear that before opening the match.
class MatchOpening : public MatchTest {};

// What the countdown shows, and when the playing phase begins, in each role.
TEST_F(MatchOpening, CountsDownThenStartsThePlayingPhase) {
  struct Mark {
    double at;  // seconds after the first frame
    const char* shown;
  };
  struct Case {
    int role;
    std::vector<Mark> marks;
    double playsFrom;
    const char* playerCam;
    const char* controls;
    const char* roleObject;
    const char* character;
  };
  // Both roles count one number per second, then show GO for a second: from 10 that gives 0 at 10
  // s, GO at 11 s and play at 12 s; from 5, play at 7 s. Later marks sit on half seconds, away
  // from the moments when the label changes.
  const Case cases[] = {
      {1, {{0.0, "10"}, {1.5, "9"}, {5.5, "5"}, {10.5, "0"}, {11.5, "GO"}}, 12.0,
       "PlayerSeekerCam", "SeekerControls", "SeekObj", "Seeker0"},
      {0, {{0.0, "5"}, {1.5, "4"}, {5.5, "0"}, {6.5, "GO"}}, 7.0,
       "PlayerHiderCam", "HiderControls", "HideObj", "Hider0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    Preferences::Instance().setGameState(c.role);
    openMatch();
    engine.frame(kFrame);
    double now = kFrame;
    const bool seeker = c.role == 1;
    EXPECT_EQ(manager().GameState, seeker ? HideAndSeekManager::state::Seeker : HideAndSeekManager::state::Hider);
    EXPECT_TRUE(active("CounterObj"));
    EXPECT_TRUE(active(c.character));
    EXPECT_TRUE(active(c.roleObject));
    EXPECT_FALSE(active(seeker ? "HideObj" : "SeekObj"));
    EXPECT_TRUE(active(seeker ? "HidingWaitCam" : "SeekingWaitCam"));
    EXPECT_FALSE(active(c.playerCam));
    // The waiting text belongs to the hider, although the camera with the matching name is the
    // seeker's.
    EXPECT_EQ(active("HidingWaitText"), !seeker);
    for (const Mark& mark : c.marks) {
      // For the first mark this comes out negative and runs no frames, as the frame above already
      // drew it. For later ones the extra half frame lets rounding overshoot by at most a frame,
      // which the 0.1 s margins below absorb.
      advance(mark.at - now + kFrame / 2);
      now = mark.at;
      EXPECT_EQ(text("CounterText"), mark.shown) << "at " << mark.at;
      // Nothing of the playing phase shows during the countdown.
      EXPECT_FALSE(active(c.controls));
      EXPECT_FALSE(active("MapImg"));
      EXPECT_FALSE(timer().running());
    }
    // Stops about 0.1 s short of the switch and then steps 0.2 s across it, so both an early and a
    // late start fail.
    advance(c.playsFrom - now - 0.1);
    EXPECT_TRUE(active("CounterObj"));
    advance(0.2);

    EXPECT_FALSE(active("CounterObj"));
    EXPECT_TRUE(active(c.playerCam));
    EXPECT_FALSE(active(seeker ? "HidingWaitCam" : "SeekingWaitCam"));
    EXPECT_TRUE(active(c.controls));
    EXPECT_TRUE(active("MapCam"));
    EXPECT_TRUE(active("MapImg"));
    EXPECT_TRUE(timer().running());
    EXPECT_EQ(active("FindCounter"), seeker);
    // Hider level 1 brings its own detect areas.
    EXPECT_EQ(active(seeker ? "PlayerDetectArea" : "H1Areas"), !seeker);
    EXPECT_FALSE(active("HidingWaitText"));
  }
}

TEST_F(MatchOpening, PausingHoldsTheCount) {
  Preferences::Instance().setGameState(1);
  openMatch();
  advance(3.5);
  ASSERT_EQ(text("CounterText"), "7");
  game().btn_pause();
  // Longer than the whole countdown, so a count that ignored the pause would have reached play by
  // now.
  advance(20.0);
  EXPECT_EQ(text("CounterText"), "7");
  EXPECT_FALSE(timer().running());
  game().btn_resume();
  advance(8.7);  // past 12 s of game time since the start
  EXPECT_TRUE(timer().running());
}

TEST_F(MatchOpening, ATutorialStillToDoOpensNothingElse) {
  test::RecordingTutorial::registerType();
  Preferences::Instance().setTutorial(0);
  openMatch(test::RecordingTutorial::addedTo(testing::kMatchScene));
  // Outlasts the longer, 12 second countdown, so a match that began behind the tutorial would show
  // up here.
  advance(15.0);
  EXPECT_EQ(named("Tutorial")->getComponent<test::RecordingTutorial>()->calls,
            std::vector<std::string>{"StartTutorial"});
  for (const char* name : {"CounterObj", "Seeker0", "Hider0", "SeekObj", "HideObj", "HidingWaitCam", "SeekingWaitCam",
                           "PlayerSeekerCam", "PlayerHiderCam", "MapCam", "SeekerControls", "HiderControls", "S1"})
    EXPECT_FALSE(active(name)) << name;
  EXPECT_FALSE(timer().running());
  EXPECT_TRUE(analytics().empty());
}

TEST_F(MatchOpening, TheCharacterIndexPicksTheSameSlotInBothRoles) {
  for (int role : {0, 1}) {
    SCOPED_TRACE(role);
    Preferences::Instance().setGameState(role);
    Preferences::Instance().setCurrentPlayer(2);
    openMatch();
    engine.frame(kFrame);
    // Both roles' current players are set whichever role is played; only the one in play is
    // active, as the loop below checks.
    EXPECT_EQ(manager().currentSeekPlayer.get(), named("Seeker2"));
    EXPECT_EQ(manager().currentHiderPlayer.get(), named("Hider2"));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(active("Seeker" + std::to_string(i)), role == 1 && i == 2);
      EXPECT_EQ(active("Hider" + std::to_string(i)), role == 0 && i == 2);
    }
    const char* cam = role == 1 ? "PlayerSeekerCam" : "PlayerHiderCam";
    const char* character = role == 1 ? "Seeker2" : "Hider2";
    EXPECT_EQ(named(cam)->getComponent<FollowCameraRig>()->anchor.get(), &named(character)->transform());
    // The drone, and the seeker's lamp, come from the character in play.
    EXPECT_EQ(manager().Drone.get(), named(role == 1 ? "SeekerDrone" : "HiderDrone"));
    EXPECT_EQ(manager().SeekerLightobj.get(), role == 1 ? named("Lamp") : nullptr);
    if (role == 1) {
      EXPECT_FALSE(active("Lamp"));
      advance(12.2);
      EXPECT_TRUE(active("Lamp"));  // lit when seeking starts
    }
  }
}

TEST_F(MatchOpening, AHiderMatchReportsItsStartWithTheHiderLevel) {
  Preferences::Instance().setGameState(0);
  Preferences::Instance().setHiderLevel(2);
  openMatch();
  advance(6.9);
  EXPECT_TRUE(analytics().empty());
  advance(0.2);
  const auto records = analytics();
  ASSERT_EQ(records.size(), 1u);
  // The 2 in the event name marks the hider's event, not the level; the level is in level_index.
  EXPECT_EQ(records[0]["event"], "level_start2");
  EXPECT_EQ(records[0]["data"], nlohmann::json({{"level_index", 2}}));
}

TEST_F(MatchOpening, TheRegainPromptGoesThreeSecondsAfterItFirstShowed) {
  openMatch();
  engine.frame(kFrame);
  manager().ShowRegainPropmt();
  advance(1.0);
  // Asking again at 1 s must not restart the wait: the prompt is still up at 2.9 s and gone at 3.1
  // s, where a restarted one would last until 4 s.
  manager().ShowRegainPropmt();
  advance(1.9);
  EXPECT_TRUE(active("regainPrompt"));
  advance(0.2);
  EXPECT_FALSE(active("regainPrompt"));
}

}  // namespace
}  // namespace lamplight
