/*
 * Drives the power-up panel through the game manager and checks what the player sees: the slide,
 * the open and close buttons, prices, which buttons can be pressed, and the coin figure. Role and
 * balance are put in the preferences before the match opens, then time is advanced into the
 * playing phase, where the panel is shown. Button checks read both the interactable flag and the
 * alpha, so they first let the fades finish. Spending is checked in the preferences, on disk and
 * in the coin text.
 */
#include "MatchFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <climits>

namespace lamplight {
namespace {

using testing::MatchTest;

// The fixture's prices: freeze 300, drone view 200, stealth 250; closed at x -300.
class PowerUpPanel : public MatchTest {
 protected:
  // Preferences are set before the match opens, so the match starts with this role and balance.
  // Each call opens the match anew, which lets the tables below run one case after another in a
  // single test.
  void playing(int role, int coins) {
    Preferences::Instance().setGameState(role);
    Preferences::Instance().setCoins(coins);
    openMatch();
    advance(12.1);  // past either role's countdown
  }

  // Runs from -300 when closed to 0 when fully open.
  float panelX() const { return named("FeaturePanel")->getComponent<RectTransform>()->anchoredPosition.x; }
  Button& button(std::string_view name) const { return *named(name)->getComponent<Button>(); }
  float alpha(std::string_view name) const { return named(name)->getComponent<Image>()->color.a; }
  // Each of the three buttons has a child called Price, so the text is reached through its own
  // button and not by a scene-wide name.
  std::string price(std::string_view name) const { return named(name)->child("Price")->getComponent<Text>()->text; }

  // Interactable flags of freeze, drone and stealth, with their faded alphas.
  struct Buttons {
    bool freeze, drone, stealth;
  };
  // Lets 0.2 s pass before it looks, so a caller's later timings start from there.
  void expectButtons(Buttons want) {
    advance(0.2);  // past the 0.1 s fades
    const std::pair<const char*, bool> each[] = {
        {"FreezeBtn", want.freeze}, {"DroneBtn", want.drone}, {"StealthBtn", want.stealth}};
    // The trace names the button, since the same two checks run for each of the three.
    for (const auto& [name, on] : each) {
      SCOPED_TRACE(name);
      EXPECT_EQ(button(name).interactable, on);
      EXPECT_FLOAT_EQ(alpha(name), on ? 1.0f : 0.5f);
    }
  }
};

TEST_F(PowerUpPanel, SlidesInRealTimeAndSwapsItsOpenAndCloseButtonsAtTheEnd) {
  playing(1, 0);
  ASSERT_TRUE(active("FeaturePanel"));
  engine.clock().setTimeScale(0.0f);  // paused: the slide goes on all the same

  game().OpenFeaturePanel();
  // At 0.25 s the panel must be strictly between its ends with the old button still showing; by
  // 0.55 s in all it has arrived and the buttons have swapped.
  advance(0.25);
  EXPECT_GT(panelX(), -300.0f);
  EXPECT_LT(panelX(), 0.0f);
  EXPECT_TRUE(active("OpenBtn"));
  EXPECT_FALSE(active("CloseBtn"));
  advance(0.3);
  EXPECT_FLOAT_EQ(panelX(), 0.0f);
  EXPECT_FALSE(active("OpenBtn"));
  EXPECT_TRUE(active("CloseBtn"));

  game().CloseFeaturePanel();
  advance(0.55);
  EXPECT_FLOAT_EQ(panelX(), -300.0f);
  EXPECT_TRUE(active("OpenBtn"));
  EXPECT_FALSE(active("CloseBtn"));
}

// The opening slide is cut off at 0.2 s, before its end. The wait of 1 s is longer than a whole
// slide, so an opening that was still running would show up as a wrong position or swapped
// buttons.
TEST_F(PowerUpPanel, ClosingHalfwayThroughOpeningEndsClosed) {
  playing(1, 0);
  game().OpenFeaturePanel();
  advance(0.2);
  game().CloseFeaturePanel();
  advance(1.0);
  EXPECT_FLOAT_EQ(panelX(), -300.0f);
  EXPECT_TRUE(active("OpenBtn"));
  EXPECT_FALSE(active("CloseBtn"));
}

TEST_F(PowerUpPanel, ButtonsFollowRoleAndBalance) {
  struct Case {
    const char* name;
    int role;
    int coins;
    Buttons want;
  };
  // Balances sit on and just below the prices: 249 does not reach stealth at 250, while 250 does.
  // A price is affordable when the balance equals it.
  const Case cases[] = {
      {"hider, nothing", 0, 0, {false, false, false}},
      {"hider, exactly the drone", 0, 200, {false, true, false}},
      {"hider, one coin short of stealth", 0, 249, {false, true, false}},
      {"hider, exactly stealth", 0, 250, {false, true, true}},
      {"hider, exactly freeze", 0, 300, {true, true, true}},
      {"seeker, plenty: never stealth", 1, 10000, {true, true, false}},
      {"seeker, one coin short of freeze", 1, 299, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playing(c.role, c.coins);
    game().CheckBonusStatus();
    expectButtons(c.want);
  }
}

// The seeker with no coins first gets every button off. With 5000 coins a known role would have
// some switched on, so their staying off shows that role 7 stops the check.
TEST_F(PowerUpPanel, AnUnknownRoleLeavesTheButtonsAsTheyAre) {
  playing(1, 0);
  expectButtons({false, false, false});
  Preferences::Instance().setGameState(7);
  Preferences::Instance().setCoins(5000);
  game().CheckBonusStatus();
  game().OpenFeaturePanel();
  expectButtons({false, false, false});
}

TEST_F(PowerUpPanel, ShowsPricesAndIsCheckedWhenThePlayingPhaseShowsIt) {
  Preferences::Instance().setGameState(0);
  Preferences::Instance().setCoins(260);
  openMatch();
  engine.frame(kFrame);
  // Hidden through the countdown, with every button as the scene left it.
  EXPECT_FALSE(active("FeaturePanel"));
  EXPECT_TRUE(button("FreezeBtn").interactable);
  EXPECT_EQ(price("FreezeBtn"), "300");
  EXPECT_EQ(price("DroneBtn"), "200");
  EXPECT_EQ(price("StealthBtn"), "250");
  advance(7.1);  // a hider plays from 7 s
  EXPECT_TRUE(active("FeaturePanel"));
  // 260 coins cover the drone at 200 and stealth at 250, but not freeze at 300.
  expectButtons({false, true, true});
}

TEST_F(PowerUpPanel, SpendingSavesAtOnceRechecksEveryButtonAndCountsTheBalanceDown) {
  playing(0, 500);
  game().SpendOnBonus(0);
  // 500 less the 300 for freeze leaves 200, read from the saved file and not just from memory.
  // That still pays for the drone exactly, so only its button stays on.
  EXPECT_EQ(rowsOnDisk().at("coins"), 200);
  expectButtons({false, true, false});
  // The figure runs down from 500 and settles on the new balance.
  game().SpendOnBonus(1);
  advance(0.15);
  // The text reads like "120 $"; stoi stops at the space, so only the number is compared.
  const int shown = std::stoi(text("Coins"));
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 200);
  advance(0.6);
  EXPECT_EQ(text("Coins"), "0 $");
  EXPECT_EQ(Preferences::Instance().Coins(), 0);

  game().SpendOnBonus(3);  // no such power-up: nothing taken
  EXPECT_EQ(Preferences::Instance().Coins(), 0);
  EXPECT_EQ(text("Coins"), "0 $");

  // A balance at the bottom (a damaged save) stays there instead of wrapping to the top.
  Preferences::Instance().setCoins(INT_MIN);
  game().SpendOnBonus(0);
  EXPECT_EQ(Preferences::Instance().Coins(), INT_MIN);
}

TEST_F(PowerUpPanel, HidesAtLevelCompleteAndAtGameOver) {
  // The match is opened afresh for each ending, so the second one starts with the panel showing
  // again.
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "level complete" : "game over");
    playing(1, 0);
    ASSERT_TRUE(active("FeaturePanel"));
    if (won) game().LevelComplete();
    else game().GameOver();
    engine.frame(kFrame);
    EXPECT_FALSE(active("FeaturePanel"));
  }
}

}  // namespace
}  // namespace lamplight
