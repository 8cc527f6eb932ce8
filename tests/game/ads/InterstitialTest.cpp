#include "AdsFixture.h"

#include <map>

namespace lamplight {
namespace {

using testing::AdsTest;

// The letters of the networks, as the cases below name them.
const std::map<char, AdNetwork> kNetworks{{'A', AdNetwork::AdMob},
                                          {'L', AdNetwork::AppLovin},
                                          {'C', AdNetwork::Chartboost},
                                          {'K', AdNetwork::Kestrel},
                                          {'F', AdNetwork::Facebook}};

// The chain's steps by their trace lines: each network's show, then the reloads it
// starts (f: a Facebook load, r: the AdMob re-request).
const std::map<std::string, char> kSteps{{"ShowInterstitial_Admob At Adsmanager", 'A'},
                                         {"ShowAppLovin Interstitial At Adsmanager", 'L'},
                                         {"ShowChartBoost At Adsmanager", 'C'},
                                         {"Show Kestrel Ad At Adsmanager", 'K'},
                                         {"ShowInterstitial_FB At Adsmanager", 'F'},
                                         {"Loading interstitial ad At Adsmanager", 'f'},
                                         {"Request Interstitial At Adsmanager", 'r'}};

struct Chain {
  AdNetworkPriorities first;
  const char* ready;   // networks whose interstitial is loaded
  const char* off;     // networks switched off in the manager
  bool editor;
  const char* walked;  // the steps in order
  char shows;          // the network on screen, or '-'
};

class InterstitialChains : public AdsTest, public ::testing::WithParamInterface<Chain> {};

// Each priority against readiness states: the chain goes network by network in its
// fixed order, shows the first ready one, and reloads what it passed.
TEST_P(InterstitialChains, ShowTheFirstReadyNetworkOfTheChain) {
  const Chain& c = GetParam();
  store->set("GDPRPolicy", 1);
  engine.app().setEditor(c.editor);
  for (auto& [letter, network] : kNetworks)
    sandbox().settings().unit(network, AdKind::Interstitial).enabled = std::string(c.ready).find(letter) != std::string::npos;
  start();
  advance(0.2);  // every load has reported
  AdsManager& manager = ads();
  for (char letter : std::string(c.off)) {
    if (letter == 'A') manager.Enable_AdmobAdNetwork = false;
    if (letter == 'L') manager.Enable_ApplovinAdNetwork = false;
    if (letter == 'C') manager.Enable_ChartboostAdNetwork = false;
    if (letter == 'K') manager.Enable_KestrelAdNetwork = false;
    if (letter == 'F') manager.Enable_FaceBookAdNetwork = false;
  }
  log.clear();
  manager.Show_Priority_InterStitialAd(c.first);

  std::string walked;
  for (const auto& line : log.messages())
    if (auto step = kSteps.find(line); step != kSteps.end()) walked += step->second;
  EXPECT_EQ(walked, c.walked);
  const auto shown = sandbox().fullscreenNetwork();
  if (c.shows == '-') EXPECT_FALSE(shown) << adNetworkName(*shown);
  else EXPECT_EQ(shown, kNetworks.at(c.shows));
}

using P = AdNetworkPriorities;
INSTANTIATE_TEST_SUITE_P(
    AdsManager, InterstitialChains,
    ::testing::Values(
        // Character selection: AdMob, AppLovin, Facebook; AdMob re-requested last.
        Chain{P::Admob, "ALCKF", "", false, "Ar", 'A'}, Chain{P::Admob, "LF", "", false, "ALr", 'L'},
        Chain{P::Admob, "F", "", false, "ALFr", 'F'}, Chain{P::Admob, "", "", false, "ALFfr", '-'},
        Chain{P::Admob, "CKF", "A", false, "", '-'}, Chain{P::Admob, "F", "L", false, "Ar", '-'},
        // Game over: AppLovin, Facebook; in the editor nothing, Facebook untouched.
        Chain{P::applovin, "ALF", "", false, "L", 'L'}, Chain{P::applovin, "AF", "", false, "LF", 'F'},
        Chain{P::applovin, "ACK", "", false, "LFf", '-'}, Chain{P::applovin, "ALCKF", "", true, "", '-'},
        // Pause: Chartboost, Kestrel, Facebook.
        Chain{P::chartboost, "ALCKF", "", false, "C", 'C'}, Chain{P::chartboost, "KF", "", false, "CK", 'K'},
        Chain{P::chartboost, "F", "", false, "CKF", 'F'}, Chain{P::chartboost, "AL", "", false, "CKFf", '-'},
        Chain{P::chartboost, "K", "C", false, "", '-'},
        // Level complete: Kestrel, Facebook.
        Chain{P::Kestrel, "ALCKF", "", false, "K", 'K'}, Chain{P::Kestrel, "ALCF", "", false, "KF", 'F'},
        Chain{P::Kestrel, "", "", false, "KFf", '-'}, Chain{P::Kestrel, "ALC", "F", false, "K", '-'},
        // Facebook alone.
        Chain{P::facebook, "F", "", false, "F", 'F'}, Chain{P::facebook, "ALCK", "", false, "Ff", '-'}));

// While an ad covers the game, a second call shows nothing on top of it; after its
// close the next chain finds a fresh Facebook interstitial loaded and shows it.
TEST_F(AdsTest, OneFullScreenAdAtATimeAndAClosedFacebookAdIsReplaced) {
  store->set("GDPRPolicy", 1);
  for (auto& [letter, network] : kNetworks)
    sandbox().settings().unit(network, AdKind::Interstitial).enabled = network == AdNetwork::Facebook;
  start();
  advance(0.2);
  ads().Show_Priority_InterStitialAd(AdNetworkPriorities::facebook);
  ASSERT_EQ(sandbox().fullscreenNetwork(), AdNetwork::Facebook);
  EXPECT_FALSE(ads().isLoaded_Interstitial_FB);
  log.clear();
  ads().Show_Priority_InterStitialAd(AdNetworkPriorities::chartboost);  // a second pause
  EXPECT_TRUE(log.messages().empty());

  advance(2.1);
  click("AdClose");
  advance(0.2);
  EXPECT_FALSE(sandbox().fullscreenShowing());
  EXPECT_TRUE(log.contains("Interstitial ad did close."));
  EXPECT_TRUE(ads().isLoaded_Interstitial_FB);  // the new one loaded
  ads().Show_Priority_InterStitialAd(AdNetworkPriorities::facebook);
  EXPECT_EQ(sandbox().fullscreenNetwork(), AdNetwork::Facebook);
}

// A test-mode manager asks AdMob for the published sample units, whatever its ids.
TEST_F(AdsTest, TestModeUsesTheSampleUnitsForEveryAdmobRequest) {
  store->set("GDPRPolicy", 0);
  start();
  ads().TestAdsEnable = true;
  advance(0.2);
  ads().RequestInterstitial_Admob();
  ads().Request_Admob_RewardAdVideo();
  ads().RequestBanner_Admob();
  ads().RequestNativeAd();
  EXPECT_EQ(AdsManager::admob_Interstitial->unitId(), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(AdsManager::admob_RewardAd->unitId(), "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(AdsManager::admob_BannerView->unitId(), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(ads().adLoader->unitId(), "ca-app-pub-3940256099942544/2247696110");
  EXPECT_EQ(AdsManager::admob_BannerView->lastRequest().extras.at("npa"), "1");
  EXPECT_TRUE(ads().adLoader->lastRequest().extras.empty());  // the native request carries no extra
}

}  // namespace
}  // namespace lamplight
