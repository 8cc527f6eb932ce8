#include "AdsFixture.h"

#include "game/ads/DoubleCoinsOffer.h"
#include "platform/ui/Text.h"

namespace lamplight {
namespace {

using testing::AdsTest;

// The level-complete panel's offer, built as the gameplay scene has it.
class DoubleCoins : public AdsTest {
 protected:
  void SetUp() override {
    store->set("GDPRPolicy", 1);
    Preferences::Instance().setCoins(100);
  }
  // Past the start-up scene, where the panels live.
  void startGame() {
    start();
    advance(3.1);
    ASSERT_EQ(sceneIndex(), 1);
  }

  // The panel opens on a completed level that paid `reward`.
  DoubleCoinsOffer& openPanel(int reward = 500) {
    Object& panel = engine.createObject("pnLevelComplete");
    panel.setActive(false);
    auto& offer = panel.addComponent<DoubleCoinsOffer>();
    offer.offerButton = &engine.createObject("DoubleCoins", &panel);
    offer.grantedNote = &engine.createObject("DoubleCoinsDone", &panel);
    offer.rewardText = &engine.createObject("RewardText", &panel).addComponent<Text>();
    offer.amountText = &engine.createObject("Amount", offer.offerButton.get()).addComponent<Text>();
    offer.levelReward = reward;
    panel.setActive(true);
    return offer;
  }
  bool offered(DoubleCoinsOffer& offer) { return offer.offerButton->activeSelf(); }
  int savedCoins() { return static_cast<int>(rowsOnDisk().at("coins")); }

  void watch(double seconds) {
    advance(seconds);
    click("AdClose");
    advance(0.1);
  }
};

// Watched to the end: the coins come once, on the reward report, saved at once; a
// game killed during the video has nothing saved for it.
TEST_F(DoubleCoins, AWatchedVideoDoublesTheRewardOnceAndSavesIt) {
  ASSERT_NO_FATAL_FAILURE(startGame());
  DoubleCoinsOffer& offer = openPanel();
  ASSERT_TRUE(offered(offer));
  EXPECT_EQ(offer.amountText->text, "+500");
  offer.btnDoubleCoins();
  EXPECT_TRUE(sandbox().fullscreenShowing());
  EXPECT_FALSE(offered(offer));
  advance(4.0);
  EXPECT_EQ(savedCoins(), 100);  // killed now: the coins stand as before the offer
  advance(1.5);                  // the 5 s video ends: the network reports the reward
  EXPECT_EQ(savedCoins(), 600);
  EXPECT_EQ(offer.rewardText->text, "1000");
  EXPECT_TRUE(offer.grantedNote->activeSelf());
  click("AdClose");
  advance(0.2);
  offer.btnDoubleCoins();  // never twice for one level
  offer.object().setActive(false);
  offer.object().setActive(true);
  EXPECT_FALSE(offered(offer));
  EXPECT_FALSE(sandbox().fullscreenShowing());
  EXPECT_EQ(savedCoins(), 600);
}

struct Unwatched {
  const char* name;
  AdNetwork network;
  bool completes;
  bool failShow;
  double closeAt;
};

class DoubleCoinsUnwatched : public DoubleCoins, public ::testing::WithParamInterface<Unwatched> {};

// A skipped, closed-early or failed video gives nothing, from whichever network.
TEST_P(DoubleCoinsUnwatched, GiveNothing) {
  const Unwatched& c = GetParam();
  // Only the case's network has a rewarded video.
  fill(AdKind::Rewarded, false);
  auto& unit = sandbox().settings().unit(c.network, AdKind::Rewarded);
  unit.enabled = true;
  unit.completes = c.completes;
  unit.failNextShow = c.failShow;
  ASSERT_NO_FATAL_FAILURE(startGame());
  DoubleCoinsOffer& offer = openPanel();
  ASSERT_TRUE(offered(offer));
  EXPECT_EQ(offer.amountText->text, "+500");
  offer.btnDoubleCoins();
  if (c.failShow) {
    advance(0.2);
  } else {
    ASSERT_EQ(sandbox().fullscreenNetwork(), c.network);
    watch(c.closeAt);
  }
  EXPECT_FALSE(sandbox().fullscreenShowing());
  EXPECT_FALSE(offer.granted());
  EXPECT_FALSE(ads().rewardPending());
  EXPECT_EQ(savedCoins(), 100);
}

INSTANTIATE_TEST_SUITE_P(DoubleCoins, DoubleCoinsUnwatched,
                         ::testing::Values(Unwatched{"FacebookSkipped", AdNetwork::Facebook, false, false, 6.0},
                                           Unwatched{"FacebookClosedEarly", AdNetwork::Facebook, true, false, 2.5},
                                           Unwatched{"AppLovinSkipped", AdNetwork::AppLovin, false, false, 6.0},
                                           Unwatched{"AdMobClosedEarly", AdNetwork::AdMob, true, false, 3.0},
                                           Unwatched{"KestrelSkipped", AdNetwork::Kestrel, false, false, 6.0},
                                           Unwatched{"FacebookFailedToShow", AdNetwork::Facebook, true, true, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no video ready the offer is not made; asking once when the panel opens starts
// the loads, so the next level's panel can make it.
TEST_F(DoubleCoins, NoVideoNoOfferAndThePanelAsksOnlyWhenItOpens) {
  fill(AdKind::Rewarded, false);
  ASSERT_NO_FATAL_FAILURE(startGame());
  for (int n = 0; n < int(AdNetwork::Count); ++n)
    sandbox().settings().unit(AdNetwork(n), AdKind::Rewarded).loadSeconds = 1.0;
  fill(AdKind::Rewarded, true);
  log.clear();
  DoubleCoinsOffer& offer = openPanel();
  EXPECT_FALSE(offered(offer));
  EXPECT_EQ(log.count("CheckRewardedVideoIsAvailable At Adsmanager"), 1u);
  advance(1.5);  // frames go by: the panel does not ask again
  EXPECT_EQ(log.count("CheckRewardedVideoIsAvailable At Adsmanager"), 1u);
  EXPECT_FALSE(offered(offer));
  engine.destroy(offer.object());
  advance(0.1);
  EXPECT_TRUE(offered(openPanel()));
}

// The availability test stops at the first ready network, in its own order; the show
// goes by another order.
TEST_F(AdsTest, RewardedAvailabilityAndShowFollowTheirOrders) {
  store->set("GDPRPolicy", 1);
  start();
  advance(0.3);
  log.clear();
  EXPECT_TRUE(ads().CheckRewardedVideoIsAvailable());
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"CheckRewardedVideoIsAvailable At Adsmanager",
                                                      "Check_ApplovinRewardedVideo At Adsmanager"}));
  ads().ShowRewardedVideo();
  EXPECT_EQ(sandbox().fullscreenNetwork(), AdNetwork::Facebook);
  advance(2.1);
  click("AdClose");
  advance(0.2);
  EXPECT_FALSE(ads().Check_FB_RewardedVideo());  // until a new load completes

  // Nothing ready: nothing shown and nothing loaded.
  fill(AdKind::Rewarded, false);
  ads().Enable_ApplovinAdNetwork = false;
  ads().Enable_KestrelAdNetwork = false;
  ads().Enable_AdmobAdNetwork = false;
  log.clear();
  ads().ShowRewardedVideo();
  EXPECT_FALSE(sandbox().fullscreenShowing());
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{"ShowRewardedVideo At Adsmanager", "Check_FB_RewardedVideo At Adsmanager"}));
}

}  // namespace
}  // namespace lamplight
