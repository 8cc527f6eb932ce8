/*
 * Plays the tutorial from its first instruction to the saved flag, checks that its cards keep off
 * the match widgets, and checks how a level's briefing holds the match. Calling Captured() on the
 * bot replaces the chase and sets off the fade, the change of player and the power-up lesson; from
 * there timed waits and taps lead from step to step, so the length and order of the advances
 * matter. The briefing tests write role, level and tutorial flag before loading GamePlay, then
 * watch the time scale, which both the briefing and the pause hold at zero.
 */
#include "MenuFixture.h"

#include "game/bots/HiderAI.h"
#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/menus/MissionUI.h"
#include "game/menus/TutorialManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"

#include <vector>

namespace lamplight {
namespace {

using testing::MenuTest;

class Tutorial : public MenuTest {
 protected:
  // The cast is unchecked: it relies on TutorialScene being loaded, with a TutorialManager as its
  // TutorialSteps instance.
  TutorialManager& tutorial() const { return static_cast<TutorialManager&>(*TutorialSteps::Instance); }
  float fade() const { return tutorial().FadeImg->color.a; }
  float scaleOf(std::string_view name) const { return named(name, true)->transform().localScale().x; }
};

TEST_F(Tutorial, RunsItsStepsInOrderAndCountsAsDoneOnlyAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(load("TutorialScene"));
  ASSERT_TRUE(TutorialSteps::Instance);
  EXPECT_TRUE(shown("TutorialObj"));
  EXPECT_TRUE(shown("RunInst"));
  EXPECT_FALSE(shown("LookPad"));
  EXPECT_TRUE(shown("SeekerControls"));
  EXPECT_TRUE(shown("SeekerLight")) << "the lamp is on, or the bot could never be caught";
  auto* bot = tutorial().Hider->getComponent<HiderAI>();
  EXPECT_EQ(bot->moveFSM, HiderAI::MoveFSM::move);
  EXPECT_EQ(bot->CurTarget.get(), &tutorial().HidePoint->transform());
  advance(5.1);
  EXPECT_FALSE(shown("RunInst")) << "gone after 5 s, caught or not";

  bot->Captured();
  EXPECT_FALSE(shown("SeekerControls"));
  // Halfway through a two-second fade, hence an alpha near 0.5. Times from here on count from the
  // capture.
  advance(1.0);
  EXPECT_NEAR(fade(), 0.5f, 0.05f);
  advance(1.05);
  EXPECT_FLOAT_EQ(fade(), 1.0f);
  // The players are swapped by the time the screen is fully covered, so the change is not seen.
  EXPECT_FALSE(tutorial().Player1->activeSelf());
  EXPECT_TRUE(tutorial().Player2->activeSelf());
  EXPECT_TRUE(tutorial().Player2Cam->activeSelf());
  // Reaches 3.95 s: the cover was complete at 2 s and stays for two more, so it is still opaque.
  // The next advance ends at 6.15 s, after the second fade has cleared it.
  advance(1.9);
  EXPECT_FLOAT_EQ(fade(), 1.0f) << "two seconds between the fades";
  advance(2.2);
  EXPECT_FLOAT_EQ(fade(), 0.0f);
  EXPECT_TRUE(shown("FeaturePanelInst"));
  EXPECT_TRUE(shown("FeaturePanel"));

  // The lesson waits for the player to open the panel.
  advance(3.0);
  EXPECT_FALSE(shown("FreezeIntroPanel"));
  ASSERT_TRUE(tap("OpenBtn"));
  advance(0.6);
  EXPECT_FALSE(shown("FeaturePanelInst"));
  EXPECT_FALSE(shown("CloseBtn")) << "no way out but through the three panels";
  advance(1.3);
  EXPECT_TRUE(shown("FreezeIntroPanel"));
  EXPECT_FLOAT_EQ(scaleOf("FreezeIntroPanel"), 1.0f);
  ASSERT_TRUE(tap("btnFreeze"));
  advance(0.3);
  EXPECT_FALSE(shown("FreezeIntroPanel"));
  EXPECT_FLOAT_EQ(scaleOf("DroneIntroPanel"), 1.0f);
  ASSERT_TRUE(tap("btnDrone"));
  advance(0.3);
  EXPECT_FLOAT_EQ(scaleOf("StealthIntroPanel"), 1.0f);
  ASSERT_TRUE(tap("btnStealth"));
  EXPECT_TRUE(shown("LetsGoObj"));
  EXPECT_FALSE(shown("StealthIntroPanel"));
  advance(2.9);
  // Leaving before this point must bring the tutorial back, because the loading scene goes on to
  // the match only for a saved 1.
  EXPECT_EQ(Preferences::Instance().Tutorial(), 0) << "set only once the last fade ends";
  EXPECT_EQ(sceneName(), "TutorialScene");
  advance(0.3);
  EXPECT_EQ(Preferences::Instance().Tutorial(), 1);
  EXPECT_EQ(sceneName(), "LoadingScene");
}

// Every widget under `root` that draws something now (an image or a text, enabled and
// not transparent), with its rectangle in pixels; full-screen layers (a dim, a fade)
// are left out.
std::vector<std::pair<Object*, Rect>> drawnWidgets(Engine& engine, Object& root) {
  std::vector<std::pair<Object*, Rect>> found;
  const Ui& ui = engine.service<Ui>();
  const glm::vec2 screen = ui.screenSize();
  // A lambda cannot name itself, so it receives itself as the first argument; the return type is
  // spelled out because the recursive call needs it.
  auto visit = [&](auto& self, Object& object) -> void {
    // Ends the whole branch, since nothing below an inactive object is drawn. An object that is
    // active but draws nothing still has its children visited.
    if (!object.activeInHierarchy()) return;
    const Graphic* graphic = object.getComponent<Graphic>();
    const Text* text = object.getComponent<Text>();
    const bool draws = graphic && graphic->enabled() && graphic->color.a > 0.0f && (!text || !text->text.empty());
    if (auto placed = ui.placementOf(object); placed && draws) {
      const Rect rect = placed->screenRect();
      // Keeps only what covers less than a quarter of the screen. At 1920 x 1080 the limit is
      // 518400 square pixels: a 900 x 500 card counts, a 960 x 540 one does not.
      if (rect.width > 0 && rect.height > 0 && rect.width * rect.height < screen.x * screen.y / 4)
        found.emplace_back(&object, rect);
    }
    for (auto& child : object.children()) self(self, *child);
  };
  visit(visit, root);
  return found;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// 0 to 10 and one spanning 10 to 20 are apart.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(Tutorial, ItsCardsNeverCoverTheMatchScreensWidgets) {
  ASSERT_NO_FATAL_FAILURE(load("TutorialScene"));
  // Compares every card with every match widget at the current step. Both roots are dereferenced,
  // so they must be active, and at least one card must be drawn, or the comparison would pass with
  // nothing to compare.
  auto check = [this](const char* step) {
    SCOPED_TRACE(step);
    const auto cards = drawnWidgets(engine, *named("TutorialCanvas"));
    EXPECT_FALSE(cards.empty());
    for (const auto& [hud, hudRect] : drawnWidgets(engine, *named("pnGamePlay")))
      for (const auto& [card, cardRect] : cards)
        EXPECT_FALSE(overlap(hudRect, cardRect)) << card->name() << " covers " << hud->name();
  };
  check("the first instruction");
  tutorial().Hider->getComponent<HiderAI>()->Captured();
  // Outlasts the fade, the two covered seconds and the fade back, so the power-up cards are
  // showing.
  advance(6.2);
  check("the power-ups offered");
  struct Step {
    const char* tap;
    double wait;
    const char* shows;
  };
  // Each wait lets the tapped step's animation end before measuring; 1.9 s is the same total the
  // step test allows after OpenBtn.
  for (const Step step : {Step{"OpenBtn", 1.9, "freeze"}, Step{"btnFreeze", 0.3, "drone view"},
                          Step{"btnDrone", 0.3, "stealth"}, Step{"btnStealth", 0.5, "let's go"}}) {
    ASSERT_TRUE(tap(step.tap));
    advance(step.wait);
    check(step.shows);
  }
}

class Briefing : public MenuTest {
 protected:
  // Role 0 is the hider and 1 the seeker. The level and the highest unlocked level are set alike,
  // and all of it before the load, so that the scene opens on them.
  void openMatch(int role, int level) {
    auto& prefs = Preferences::Instance();
    prefs.setTutorial(1);
    prefs.setGameState(role);
    role == 0 ? prefs.setHiderLevel(level) : prefs.setSeekerLevel(level);
    role == 0 ? prefs.setHiderLevelUnlock(level) : prefs.setSeekerLevelUnlock(level);
    load("GamePlay");
  }
  GameManager& game() const { return *GameManager::Instance; }
};

TEST_F(Briefing, EachLevelOpensWithItsOwnTextAndHoldsTheCountdown) {
  const auto& catalog = engine.service<LevelCatalog>();
  struct Case {
    int role, level;
  };
  // Levels count from 1, so a role's count is also its last level; the cases take the first and
  // last of each role.
  const int lastSeeker = catalog.count(1);
  for (const Case c : {Case{1, 1}, Case{1, lastSeeker}, Case{0, 1}, Case{0, catalog.count(0)}}) {
    SCOPED_TRACE(::testing::Message() << "role " << c.role << " level " << c.level);
    openMatch(c.role, c.level);
    ASSERT_TRUE(shown("panelMission"));
    EXPECT_EQ(text("txtMission"), catalog.level(c.role, c.level)->briefing);
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    const std::string count = text("CounterText");
    // 180 frames pass here while the time scale is zero, so a countdown running on real time would
    // show a different text.
    advance(3.0);
    EXPECT_EQ(text("CounterText"), count) << "the countdown stands still";
    ASSERT_TRUE(tap("btnCloseBriefing"));
    EXPECT_FALSE(shown("panelMission"));
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    advance(2.5);
    EXPECT_NE(text("CounterText"), count);
  }
}

TEST_F(Briefing, ThePauseAndTheBriefingEachKeepTheMatchStillUntilBothAreGone) {
  openMatch(1, 1);
  // Covers both orders of release: first the pause ends under the open briefing, then the briefing
  // closes under a second pause. Time restarts only when the last of the two is gone.
  game().btn_pause();
  game().btn_resume();
  EXPECT_EQ(engine.clock().timeScale(), 0.0f) << "resumed under the open briefing";
  game().btn_pause();
  ASSERT_TRUE(shown("panelMission"));
  engine.findObjectOfType<MissionUI>()->btnCloseBriefing();
  EXPECT_EQ(engine.clock().timeScale(), 0.0f) << "closed under the pause panel";
  game().btn_resume();
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
}

TEST_F(Briefing, AMatchSceneWithoutATutorialPlaysWhateverTheFlagHolds) {
  // With either value the loading scene would choose the tutorial; here GamePlay is loaded
  // directly and has to start regardless.
  for (int flag : {0, 2}) {
    SCOPED_TRACE(flag);
    openMatch(1, 1);
    // openMatch() saves the flag as 1, so it is overwritten afterwards and the scene loaded again
    // to open with the new value.
    Preferences::Instance().setTutorial(flag);
    load("GamePlay");
    EXPECT_TRUE(shown("CounterObj")) << "the countdown began";
    EXPECT_TRUE(shown("SeekerLevel1"));
  }
}

}  // namespace
}  // namespace lamplight
