#include "AdsFixture.h"

#include "game/ads/ApplovinCustomEvents.h"
#include "game/ads/KestrelAdsEventListener.h"
#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/ads_sdk/KestrelSdk.h"

namespace lamplight {
namespace {

using testing::AdsTest;

// AppLovin's messages: two tests, first matching row of each; "LOADINTERFAILED" only
// as the whole message.
TEST_F(AdsTest, AppLovinMessagesRunTheirRowsAndReloads) {
  struct Case {
    const char* message;
    std::vector<std::string> lines;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"LOADINTERFAILED", {"Applovin interstitial ad failed to load."}, {}},
      {"xLOADINTERFAILED", {}, {}},
      {"PRELOADEDINTERSTITIAL", {"Applovin interstitial ad was successfully loaded."}, {}},
      {"HIDDENINTER|HIDDENREWARDED",
       {"Applovin interstitial was closed", "Applovin rewarded video was closed"},
       {"PreloadInterstitial", "LoadRewardedInterstitial"}},
      {"DISPLAYEDINTER HIDDENINTER", {"Applovin interstitial is shown now"}, {}},
      {"REWARDAPPROVEDINFO|1|coins", {"Applovin Rewarded ad display"}, {}},
      {"SOMETHINGELSE", {}, {}},
  };
  store->set("GDPRPolicy", 1);
  start();
  advance(0.2);
  auto* receiver = engine.find("ApplovinCustomEvents")->getComponent<ApplovinCustomEvents>();
  auto& applovin = engine.service<AppLovin>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    log.clear();
    const size_t before = applovin.calls().size();
    receiver->onAppLovinEventReceived(c.message);
    EXPECT_EQ(log.messages(), c.lines);
    EXPECT_EQ(std::vector<std::string>(applovin.calls().begin() + before, applovin.calls().end()), c.calls);
  }
}

// Kestrel's notifications: the fixed placement names, the banner flag (set even with
// tracing off), and a re-initialisation after every finish.
TEST_F(AdsTest, KestrelNotificationsSetTheBannerFlagAndReinitialise) {
  store->set("GDPRPolicy", 1);
  start();
  advance(0.2);
  auto* listener = engine.find("KestrelAdsEventListener")->getComponent<KestrelAdsEventListener>();
  auto& kestrel = engine.service<KestrelAds>();

  ads().KestrelBannerLoaded = false;
  ads().Kestrel_Android_Banner_PlacementId = "TopBanner";
  listener->OnKestrelAdsReady("TopBanner");  // a configured name is not the fixed one
  EXPECT_FALSE(ads().KestrelBannerLoaded);
  ads().debugLogEnable = false;
  listener->OnKestrelAdsReady("Banner");
  EXPECT_TRUE(ads().KestrelBannerLoaded);
  ads().debugLogEnable = true;

  log.clear();
  const int inits = kestrel.initializations();
  listener->OnKestrelAdsDidFinish("rewardedVideo", ShowResult::Skipped);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"Skipped kestrel ad : rewardedVideo with result : Skipped",
                                                      "InitKestrelAd At AdsManager"}));
  listener->OnKestrelAdsDidFinish("video", ShowResult::Failed);
  EXPECT_FALSE(ads().KestrelBannerLoaded);
  EXPECT_TRUE(log.contains("The ad did not finish due to an error."));
  listener->OnKestrelAdsDidFinish("video", static_cast<ShowResult>(7));
  EXPECT_EQ(kestrel.initializations(), inits + 3);
}

// An AdMob banner that fails clears its flag and starts the Kestrel wait; a failed
// AdMob interstitial changes nothing. A late report of a replaced banner is ignored.
TEST_F(AdsTest, AdmobBannerFailureFallsBackToKestrelAndOldReportsAreIgnored) {
  store->set("GDPRPolicy", 1);
  sandbox().settings().unit(AdNetwork::Facebook, AdKind::Banner).enabled = false;
  sandbox().settings().unit(AdNetwork::AdMob, AdKind::Banner).enabled = false;
  sandbox().settings().unit(AdNetwork::AdMob, AdKind::Interstitial).enabled = false;
  start();
  advance(1.0);
  EXPECT_TRUE(log.contains("HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_TRUE(log.contains("Show_Kestrel_BannerWhenReady At Adsmanager"));
  EXPECT_FALSE(ads().AdmobBannerLoaded);
  // Kestrel's own ready notification marked its banner loaded, so the wait shows nothing.
  EXPECT_TRUE(sandbox().visibleBanners().empty());

  // A banner replaced while loading: its late report does not touch the new one.
  sandbox().settings().unit(AdNetwork::AdMob, AdKind::Banner) = {true, 1.0, 1.0};
  ads().RequestBanner_Admob();
  auto first = AdsManager::admob_BannerView;
  advance(0.5);
  ads().RequestBanner_Admob();
  EXPECT_NE(AdsManager::admob_BannerView, first);
  log.clear();
  advance(0.6);  // the first view's load would report now
  EXPECT_FALSE(log.contains("HandleAdLoaded event received"));
  advance(0.5);
  EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
  EXPECT_TRUE(ads().AdmobBannerLoaded);
}

}  // namespace
}  // namespace lamplight
