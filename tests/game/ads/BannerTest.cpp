#include "AdsFixture.h"

#include "platform/ads_sdk/KestrelSdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {
namespace {

using testing::AdsTest;

// The banner by network order, set up 0.3 s after the consent is known: Facebook,
// then AdMob when Facebook fails; a network chosen but switched off means no banner.
TEST_F(AdsTest, TheBannerComesFromTheFirstNetworkThatFills) {
  struct Case {
    const char* name;
    bool facebookFills;
    bool facebookOn;
    std::vector<AdNetwork> shown;
  };
  const Case cases[] = {
      {"Facebook loads", true, true, {AdNetwork::Facebook}},
      {"Facebook fails", false, true, {AdNetwork::AdMob}},
      {"Facebook chosen but off", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    store->set("GDPRPolicy", 1);
    Engine engine;
    auto& sandbox = engine.service<AdSandbox>();
    sandbox.settings().unit(AdNetwork::Facebook, AdKind::Banner).enabled = c.facebookFills;
    // Kestrel's banner never loads here, so its fallback shows nothing.
    sandbox.settings().unit(AdNetwork::Kestrel, AdKind::Banner).enabled = false;
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(dir.path() / "assets"), "");
    ASSERT_TRUE(scenes.loadSceneNow("Start").ok());
    AdsManager::existing()->Enable_FaceBookAdNetwork = c.facebookOn;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_EQ(sandbox.visibleBanners(), c.shown);
    if (c.shown == std::vector<AdNetwork>{AdNetwork::AdMob})
      EXPECT_EQ(AdsManager::admob_BannerView->position(), admob::AdPosition::Top);
  }
}

// ShowBanner hides a loaded Kestrel banner at once and shows the first choice after
// its delay; HideBanner takes every banner down and clears the three flags.
TEST_F(AdsTest, ShowBannerAndHideBanner) {
  store->set("GDPRPolicy", 1);
  start();
  advance(0.5);
  ads().EnableFaceBook_Banner = false;
  ads().EnableAdmob_Banner = false;
  ads().Show_KestrelBanner(true);
  EXPECT_TRUE(engine.service<KestrelAds>().bannerVisible());
  ads().EnableFaceBook_Banner = true;
  const auto setUp = AdsManager::adView_FBbanner;
  ads().ShowBanner(0.5f);
  EXPECT_FALSE(engine.service<KestrelAds>().bannerVisible());
  advance(0.4);
  EXPECT_EQ(AdsManager::adView_FBbanner, setUp);
  advance(0.2);
  // Each visit replaces the Facebook banner with a new one.
  EXPECT_NE(AdsManager::adView_FBbanner, setUp);
  EXPECT_EQ(sandbox().visibleBanners(), std::vector<AdNetwork>{AdNetwork::Facebook});
  ads().RequestBanner_Admob();
  advance(0.1);
  EXPECT_EQ(sandbox().visibleBanners().size(), 2u);  // a late fallback stays beside it

  ads().HideBanner();
  advance(0.1);
  EXPECT_TRUE(sandbox().visibleBanners().empty());
  EXPECT_FALSE(AdsManager::adView_FBbanner);
  EXPECT_FALSE(ads().FaceBookBannerLoaded || ads().AdmobBannerLoaded || ads().KestrelBannerLoaded);
}

// The native ad is put on its panel in the frame after it arrives; the panel shows
// only on request, and not while AdMob is off.
TEST_F(AdsTest, TheNativeAdFillsItsPanelAndShowsOnRequest) {
  store->set("GDPRPolicy", 1);
  sandbox().settings().native.headline = "Cave Run";
  start();
  ads().Enable_AdmobAdNetwork_NativeAd = false;
  advance(0.3);
  EXPECT_TRUE(ads().nativeLoaded);  // waits while the native ad is switched off
  EXPECT_EQ(ads().adHeadline->text, "");
  ads().Enable_AdmobAdNetwork_NativeAd = true;
  advance(0.1);
  EXPECT_FALSE(ads().nativeLoaded);
  EXPECT_EQ(ads().adHeadline->text, "Cave Run");
  EXPECT_EQ(ads().adCallToAction->text, "Install");
  EXPECT_EQ(ads().adAdvertiser->text, "Sandbox Games");
  EXPECT_EQ(ads().adIcon->icon, Icon::Star);
  std::vector<std::string> registered;
  for (auto& [asset, object] : ads().adNative->registered()) registered.push_back(asset);
  EXPECT_EQ(registered, (std::vector<std::string>{"icon", "adChoices", "headline", "callToAction", "advertiser"}));

  EXPECT_FALSE(ads().adNativePanel->activeSelf());
  ads().ShowNativeAd_Admob(true);
  EXPECT_TRUE(ads().adNativePanel->activeSelf());
  click("NativeAdClose");
  EXPECT_FALSE(ads().adNativePanel->activeSelf());
  ads().Enable_AdmobAdNetwork = false;
  ads().ShowNativeAd_Admob(true);
  EXPECT_FALSE(ads().adNativePanel->activeSelf());
}

}  // namespace
}  // namespace lamplight
