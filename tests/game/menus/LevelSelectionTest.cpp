/*
 * Walks the level selection screen: press a role, wait for the panel to slide in, then look at
 * that role's grid of levels. The role is saved as soon as it is pressed, and the unlock value
 * saved for it decides which buttons can be used and which page opens first. Saved values are
 * therefore set before the scene is loaded and a role is chosen. The number of buttons and their
 * titles are compared with the match scene and the level catalog.
 */
#include "MenuFixture.h"

#include "game/match/LevelManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MissionUI.h"
#include "game/levels/LevelCatalog.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lamplight {
namespace {

using testing::MenuTest;

// Helpers take a role as 0 for hider and 1 for seeker, the same values the preferences hold.
class Levels : public MenuTest {
 protected:
  LevelSelection& panel() const { return *engine.findObjectOfType<LevelSelection>(true); }
  // Picks a role as the player does and lets the panel slide in.
  void chooseRole(const char* button) {
    // These assertions return from this helper only, so a failed tap is reported but the calling
    // test goes on.
    ASSERT_TRUE(tap(button));
    advance(0.6);
    ASSERT_TRUE(shown("LevelSelect"));
  }
  const std::vector<Ref<Button>>& buttons(int role) const {
    return role == 0 ? panel().Hiderlevels : panel().Seekerlevels;
  }
  static bool lockShown(const Ref<Button>& button) { return button->object().child("lock")->activeSelf(); }
  // A page that is turned to stands at 0; the others wait off to one side.
  float pageX(const char* page) const { return named(page, true)->getComponent<RectTransform>()->anchoredPosition.x; }
};

TEST_F(Levels, OneButtonPerLevelTheMatchHolds) {
  // The match scene itself, loaded, tells how many levels each role has.
  load("GamePlay");
  const auto* levels = engine.findObjectOfType<LevelManager>(true);
  ASSERT_TRUE(levels);
  // The counts are copied out here because levels points into the match scene, which the next load
  // replaces.
  const size_t hider = levels->HiderLevels.size(), seeker = levels->SeekerLevels.size();
  EXPECT_GT(hider, 0u);
  EXPECT_GT(seeker, 0u);
  engine.findObjectOfType<MissionUI>()->btnCloseBriefing();

  load("LevelSelection");
  chooseRole("BtnSeeker");
  EXPECT_EQ(buttons(0).size(), hider);
  EXPECT_EQ(buttons(1).size(), seeker);
  const auto& catalog = engine.service<LevelCatalog>();
  for (size_t i = 0; i < seeker; ++i) {
    const Object& button = buttons(1)[i]->object();
    // Levels are numbered from 1 while the vector starts at 0, so index 0 is btnLevel1 and is
    // looked up in the catalog as level 1.
    EXPECT_EQ(button.name(), "btnLevel" + std::to_string(i + 1));
    EXPECT_EQ(button.child("Title")->getComponent<Text>()->text, catalog.level(1, static_cast<int>(i) + 1)->title);
  }
}

TEST_F(Levels, FreshInstallOffersOnlyTheFirstLevelOfEitherRole) {
  for (const char* role : {"BtnHider", "BtnSeeker"}) {
    SCOPED_TRACE(role);
    load("LevelSelection");
    // Started after the load, so it holds only what choosing the role logs.
    log::Capture capture;
    chooseRole(role);
    // The comparison goes through std::string to compare the letters; two plain char pointers
    // would compare addresses.
    const int saved = role == std::string("BtnHider") ? 0 : 1;
    EXPECT_EQ(Preferences::Instance().GameState(), saved);
    EXPECT_EQ(capture.contains("Seek mode"), saved == 1);
    EXPECT_EQ(shown("HiderLevelObj"), saved == 0);
    EXPECT_EQ(shown("SeekerLevelObj"), saved == 1);
    const auto& grid = buttons(saved);
    // At least two levels are needed, or the loop over the locked ones would check nothing.
    ASSERT_GE(grid.size(), 2u);
    EXPECT_TRUE(grid[0]->interactable);
    EXPECT_FALSE(lockShown(grid[0]));
    for (size_t i = 1; i < grid.size(); ++i) {
      EXPECT_FALSE(grid[i]->interactable) << i;
      EXPECT_TRUE(lockShown(grid[i])) << i;
    }
  }
}

TEST_F(Levels, RoleIsSavedAtThePressEvenWithoutALevel) {
  // Starts from the other role, so reading 0 afterwards shows that the press itself did the
  // saving.
  Preferences::Instance().setGameState(1);
  load("LevelSelection");
  ASSERT_TRUE(tap("BtnHider"));
  EXPECT_EQ(Preferences::Instance().GameState(), 0);
  // No time has been advanced since the tap, so the slide cannot have finished and the save cannot
  // depend on it.
  EXPECT_FALSE(shown("LevelSelect")) << "the panel waits for the slide";
  ASSERT_TRUE(tap("btn_ModeBack"));
  engine.frame(kFrame);
  EXPECT_EQ(sceneName(), "MainMenu");
  EXPECT_EQ(Preferences::Instance().GameState(), 0);
}

TEST_F(Levels, TheSecondPageOpensOnceASixthLevelIsUnlocked) {
  struct Case {
    int unlock;
    bool secondPage;
  };
  // 5 and 6 lie on either side of the change: with five levels unlocked the first page opens, with
  // six the second does.
  for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{10, true}}) {
    SCOPED_TRACE(c.unlock);
    Preferences::Instance().setSeekerLevelUnlock(c.unlock);
    load("LevelSelection");
    chooseRole("BtnSeeker");
    // The first page moves left to -1320 when the second is open, and the second waits at 1132 on
    // the right while the first is open.
    EXPECT_FLOAT_EQ(pageX("SeekerPanel1"), c.secondPage ? -1320.0f : 0.0f);
    EXPECT_FLOAT_EQ(pageX("SeekerPanel2"), c.secondPage ? 0.0f : 1132.0f);
    EXPECT_EQ(shown("SeekerNextBtn"), !c.secondPage);
    EXPECT_EQ(shown("SeekerPrevBtn"), c.secondPage);
    const auto& grid = buttons(1);
    // An unlock value of n opens the buttons at index 0 to n - 1, whichever page they are on.
    for (size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i]->interactable, static_cast<int>(i) < c.unlock) << i;
  }
  // The page buttons turn the page either way.
  ASSERT_TRUE(tap("SeekerPrevBtn"));
  advance(0.4);
  EXPECT_FLOAT_EQ(pageX("SeekerPanel1"), 0.0f);
  ASSERT_TRUE(tap("SeekerNextBtn"));
  advance(0.4);
  EXPECT_FLOAT_EQ(pageX("SeekerPanel2"), 0.0f);
}

TEST_F(Levels, ADamagedUnlockBelowOneStillLeavesLevelOnePlayable) {
  // Neither value reaches level 1 by itself, so the screen must treat it as at least 1, and level
  // 2 must stay locked.
  for (int unlock : {0, -3}) {
    SCOPED_TRACE(unlock);
    Preferences::Instance().setHiderLevelUnlock(unlock);
    load("LevelSelection");
    chooseRole("BtnHider");
    EXPECT_TRUE(buttons(0)[0]->interactable);
    EXPECT_FALSE(lockShown(buttons(0)[0]));
    EXPECT_FALSE(buttons(0)[1]->interactable);
  }
}

TEST_F(Levels, EachLockedLevelCanShowItsOwnLockPicture) {
  load("LevelSelection");
  auto& levels = panel();
  // Set after the load but before a role is chosen, because the locks are drawn when the role's
  // grid is shown.
  levels.multipleLocks = true;
  // One picture per button, matched by index, so this list must be at least as long as the grid or
  // the loop below would read past its end.
  levels.multipleLockSprite = {Icon::Star, Icon::Coin, Icon::Eye, Icon::Gear, Icon::Home,
                               Icon::Bolt, Icon::Bulb, Icon::Grid, Icon::Shield, Icon::Power};
  chooseRole("BtnSeeker");
  const auto& grid = buttons(1);
  EXPECT_EQ(grid[0]->object().child("lock")->getComponent<Image>()->icon, Icon::Lock) << "unlocked: untouched";
  for (size_t i = 1; i < grid.size(); ++i)
    EXPECT_EQ(grid[i]->object().child("lock")->getComponent<Image>()->icon, levels.multipleLockSprite[i]) << i;
}

TEST_F(Levels, ChoosingALevelSavesItForItsRoleOnly) {
  // With two levels unlocked, the second button can be pressed; on a fresh install the tap below
  // would find it locked.
  Preferences::Instance().setSeekerLevelUnlock(2);
  Preferences::Instance().setHiderLevel(2);
  load("LevelSelection");
  chooseRole("BtnSeeker");
  ASSERT_TRUE(tap("btnLevel2"));
  EXPECT_EQ(Preferences::Instance().SeekerLevel(), 2);
  EXPECT_EQ(Preferences::Instance().HiderLevel(), 2);
  // Choosing a level goes straight on to the loading display, with no further button.
  EXPECT_TRUE(shown("FakeLoading"));
}

TEST_F(Levels, BackFromTheLevelsBringsTheRolesBackAndTheOtherRoleShowsItsOwnGrid) {
  load("LevelSelection");
  chooseRole("BtnSeeker");
  ASSERT_TRUE(tap("btn_back"));
  EXPECT_FALSE(shown("LevelSelect"));
  // Time for the role buttons to slide back to where they can be pressed again; the second choice
  // of a role below depends on it.
  advance(0.4);
  EXPECT_EQ(named("BtnHider")->getComponent<RectTransform>()->anchoredPosition, glm::vec2(0.0f, -70.0f));
  EXPECT_EQ(Preferences::Instance().GameState(), 1) << "kept until another role is pressed";
  // Switching roles without loading the scene again must swap the grids, so that the seeker's does
  // not stay visible beside the hider's.
  chooseRole("BtnHider");
  EXPECT_TRUE(shown("HiderLevelObj"));
  EXPECT_FALSE(shown("SeekerLevelObj"));
}

}  // namespace
}  // namespace lamplight
