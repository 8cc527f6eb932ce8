/*
 * Plays through the character screen by tapping its buttons: browsing, buying and going on to the
 * match. Browsing saves the displayed character at each step, even a locked one, so the way
 * forward has to check for itself that the character is free or bought. Purchases are checked on
 * the screen, in the preferences and on disk. The scene is loaded again wherever saved values have
 * to be read afresh.
 */
#include "MenuFixture.h"

#include "game/menus/CharacterSelection.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace lamplight {
namespace {

using testing::MenuTest;

// Helpers read the screen through its current instance each time, so they stay right after a test
// loads the scene again.
class Characters : public MenuTest {
 protected:
  // Enters the screen and waits for the stage to report the displayed character.
  void enter() {
    load("CharacterSelection");
    listen();
    advance(0.3);
  }
  CharacterSelection& screen() const { return *CharacterSelection::Instance; }
  // A character counts as locked while its own Lock child is active.
  bool locked(int id) const { return screen().Character[id]->child("Lock")->activeSelf(); }
  int price(int id) const { return screen().PlayerCharacteristics[id].Price; }
  // Browses forward to the character.
  void browseTo(int id) {
    while (screen().currentId != id) ASSERT_TRUE(tap("btn_next"));
  }
};

TEST_F(Characters, FreshInstallShowsTheFreeCharacterAndLocksTheOthers) {
  enter();
  EXPECT_EQ(text("PriceText"), "Free");
  EXPECT_TRUE(shown("NextBtn"));
  EXPECT_FALSE(shown("BuyBtn"));
  EXPECT_EQ(text("CoinsText"), "0");
  for (int id = 1; id <= 3; ++id) EXPECT_TRUE(locked(id)) << id;

  ASSERT_TRUE(tap("btn_next"));
  EXPECT_EQ(text("PriceText"), std::to_string(price(1)));
  EXPECT_TRUE(shown("BuyBtn"));
  EXPECT_FALSE(shown("NextBtn"));
  EXPECT_EQ(Preferences::Instance().CurrentPlayer(), 1) << "a locked one is saved as chosen too";
  // With no coins at all, only a price above zero makes the purchase below one that must be
  // refused.
  ASSERT_GT(price(1), 0);
  ASSERT_TRUE(quiet());
  ASSERT_TRUE(tap("BuyBtn"));
  EXPECT_EQ(Preferences::Instance().Character1(), 0);
  EXPECT_TRUE(locked(1));
  EXPECT_FALSE(screen().BuyParticles->isPlaying());
}

TEST_F(Characters, BuyingTakesExactlyThePriceAndSavesCoinsAndUnlockTogether) {
  struct Case {
    int shortBy;
    bool buys;
  };
  // The exact price buys and leaves 0 coins; one coin less buys nothing and leaves price - 1.
  // Text, lock, buttons, particles and saved rows must all agree on which it was.
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.shortBy);
    // Locks the character again, since the case before may have bought it.
    Preferences::Instance().setCharacter2(0);
    // The first load is only there to read the price from the screen. The second, after the coins
    // are set, opens the screen with the balance under test.
    load("CharacterSelection");
    const int balance = price(2) - c.shortBy;
    Preferences::Instance().setCoins(balance);
    load("CharacterSelection");
    listen();
    browseTo(2);
    ASSERT_TRUE(quiet());
    ASSERT_TRUE(tap("BuyBtn"));
    EXPECT_EQ(Preferences::Instance().Character2(), c.buys ? 1 : 0);
    EXPECT_EQ(Preferences::Instance().Coins(), c.buys ? 0 : price(2) - 1);
    EXPECT_EQ(text("CoinsText"), c.buys ? "0" : std::to_string(price(2) - 1));
    EXPECT_EQ(locked(2), !c.buys);
    EXPECT_EQ(shown("NextBtn"), c.buys);
    EXPECT_EQ(shown("BuyBtn"), !c.buys);
    EXPECT_EQ(text("PriceText"), c.buys ? "Purchased" : std::to_string(price(2)));
    EXPECT_EQ(screen().BuyParticles->isPlaying(), c.buys);
    // Coins and unlock are both looked up in the saved file, so a charge without its character, or
    // the reverse, would be caught.
    const auto rows = rowsOnDisk();
    EXPECT_EQ(rows.at("character2"), c.buys ? 1 : 0);
    EXPECT_EQ(rows.at("coins"), c.buys ? 0 : price(2) - 1);
  }
}

TEST_F(Characters, ABoughtCharacterStaysBoughtOnTheNextVisit) {
  // Set before the screen is entered, which then has to unlock character 2 from the preference
  // alone.
  Preferences::Instance().setCharacter2(1);
  enter();
  EXPECT_FALSE(locked(2));
  EXPECT_TRUE(locked(1));
  browseTo(2);
  EXPECT_EQ(text("PriceText"), "Purchased");
  EXPECT_TRUE(shown("NextBtn"));
}

TEST_F(Characters, BrowsingWrapsBothWaysAndSavesEachStep) {
  enter();
  // Starts from character 0, so the fourth step forward wraps from 3 to 0, and the first step
  // backward wraps from 0 to 3.
  const int forward[] = {1, 2, 3, 0};
  for (int id : forward) {
    ASSERT_TRUE(tap("btn_next"));
    EXPECT_EQ(screen().currentId, id);
    // The position is 90 times the id, from 0 to 270; after the wrap it is 0 again and not 360.
    EXPECT_EQ(screen().currentPos, 90 * id);
    EXPECT_EQ(Preferences::Instance().CurrentPlayer(), id);
    for (int other = 0; other < 4; ++other) EXPECT_EQ(screen().Character[other]->activeSelf(), other == id);
  }
  const int backward[] = {3, 2, 1, 0};
  for (int id : backward) {
    ASSERT_TRUE(tap("btn_previous"));
    EXPECT_EQ(screen().currentId, id);
    EXPECT_EQ(Preferences::Instance().CurrentPlayer(), id);
  }
  // Entering again starts from the scene's character, not the saved one.
  browseTo(3);
  ASSERT_TRUE(tap("btn_Back"));
  engine.frame(kFrame);
  EXPECT_EQ(sceneName(), "LevelSelection");
  load("CharacterSelection");
  EXPECT_EQ(screen().currentId, 0);
  // Character 3 was saved before leaving. Entering writes the scene's character over it, so 0 is
  // now the saved choice.
  EXPECT_EQ(Preferences::Instance().CurrentPlayer(), 0);
}

TEST_F(Characters, TheStageGreetsTheCharacterAndOnlyAFreeOrBoughtOneGoesOn) {
  enter();
  // Browsed before the stage reports: the next button still shows for a locked one.
  ASSERT_TRUE(tap("btn_next"));
  // Forces the button on for a locked character, then calls the handler directly. The refusal must
  // come from the handler, not from the button being hidden.
  screen().NextBtn->setActive(true);
  screen().NextScene();
  engine.frame(kFrame);
  EXPECT_EQ(sceneName(), "CharacterSelection") << "a locked character does not go into a match";

  Animator& animator = *screen().Character[1]->child("1")->getComponent<Animator>();
  // Gives the stage time to report character 1, which starts the wave and hides the button that
  // was forced on.
  advance(0.5);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_FALSE(shown("NextBtn")) << "the stage's report put the buttons right";

  // Back on the free character, the same button now leads to the loading scene.
  ASSERT_TRUE(tap("btn_previous"));
  ASSERT_TRUE(tap("NextBtn"));
  engine.frame(kFrame);
  EXPECT_EQ(sceneName(), "LoadingScene");
}

}  // namespace
}  // namespace lamplight
