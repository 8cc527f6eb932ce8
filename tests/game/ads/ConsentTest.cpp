#include "AdsFixture.h"

#include "game/ads/AdmobEvent.h"
#include "game/ads/ChartboostEvent.h"
#include "game/ads/KestrelAdsEventListener.h"
#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/ads_sdk/ChartboostSdk.h"
#include "platform/ads_sdk/KestrelSdk.h"

namespace lamplight {
namespace {

using testing::AdsTest;
using ConsentTest = AdsTest;

// First run: the dialog waits as long as it takes; the answer is on disk at once, the
// networks hear it, the next scene follows 3 s later, and AdMob's next requests carry it.
TEST_F(ConsentTest, FirstRunWaitsForTheAnswerThenSavesItAndMovesOn) {
  struct Case {
    const char* button;
    int saved;
    const char* npa;
    ChartboostConsent gdpr;
    const char* consent;
  };
  const Case cases[] = {{"btnAgree", 1, "0", ChartboostConsent::GdprBehavioral, "true"},
                        {"btnDecline", 0, "1", ChartboostConsent::GdprNonBehavioral, "false"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    store->deleteAll();
    store->flush();
    Engine engine;
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(dir.path() / "assets"), "");
    ASSERT_TRUE(scenes.loadSceneNow("Start").ok());
    AdsManager& ads = *AdsManager::existing();
    EXPECT_EQ(store->get("GDPRPolicy", 99), -1);
    for (int i = 0; i < 600; ++i) engine.frame(kFrame);  // ten seconds
    EXPECT_TRUE(engine.find("GDPRDialog"));
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
    // Until answered, AdMob asks for non-personalised ads.
    ASSERT_TRUE(AdsManager::admob_RewardAd);
    EXPECT_EQ(AdsManager::admob_RewardAd->lastRequest().extras.at("npa"), "1");

    engine.find(c.button)->getComponent<Button>()->click();
    EXPECT_EQ(rowsOnDisk().at("GDPRPolicy"), c.saved);  // a kill now keeps the answer
    EXPECT_FALSE(engine.find("GDPRDialog"));
    EXPECT_EQ(engine.service<Chartboost>().consents().front(), c.gdpr);
    EXPECT_EQ(engine.service<AppLovin>().userConsent(), c.consent);
    EXPECT_EQ(engine.service<KestrelAds>().metaData("gdpr", "consent"), c.consent);

    for (int i = 0; i < 174; ++i) engine.frame(kFrame);  // 2.9 s
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
    // The banner was set up 0.3 s after the answer.
    EXPECT_EQ(engine.service<AdSandbox>().visibleBanners(), std::vector<AdNetwork>{AdNetwork::Facebook});
    for (int i = 0; i < 12; ++i) engine.frame(kFrame);
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
    EXPECT_TRUE(engine.find("NextMarker"));
    EXPECT_EQ(AdsManager::existing(), &ads);  // it survived the load

    log.clear();
    ads.Request_Admob_RewardAdVideo();
    EXPECT_TRUE(log.contains(std::string("Admob request extra npa = ") + c.npa));
    EXPECT_EQ(AdsManager::admob_RewardAd->lastRequest().extras.at("npa"), c.npa);
  }
}

// Later runs: no dialog; the next scene 3 s after start-up. A template without a
// dialog cannot ask, so it keeps "not answered" and moves on all the same.
TEST_F(ConsentTest, AnsweredOrUnaskableConsentMovesOnAfterTheDelay) {
  struct Case {
    const char* name;
    int stored;  // -2: no key at all
    bool dialogOnTemplate;
    int after;
  };
  const Case cases[] = {{"declined earlier", 0, true, 0}, {"agreed earlier", 1, true, 1}, {"no dialog", -2, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    store->deleteAll();
    if (c.stored != -2) store->set("GDPRPolicy", c.stored);
    store->flush();
    std::string tpl = shippedTemplate();
    if (!c.dialogOnTemplate) {
      const std::string ref = R"("GDPRDialoge": "AdsCanvas/GDPRDialog")";
      tpl.replace(tpl.find(ref), ref.size(), R"("GDPRDialoge": null)");
    }
    writeAssets(tpl);
    Engine engine;
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(dir.path() / "assets"), "");
    ASSERT_TRUE(scenes.loadSceneNow("Start").ok());
    engine.frame(kFrame);
    EXPECT_FALSE(engine.find("GDPRDialog"));
    for (int i = 0; i < 178; ++i) engine.frame(kFrame);
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
    for (int i = 0; i < 4; ++i) engine.frame(kFrame);
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
    EXPECT_EQ(store->get("GDPRPolicy", 99), c.after);
  }
}

// A second manager goes at once: it initialises nothing, replaces no shared ad object
// and schedules no scene change. Its companions leave the first ones registered.
TEST_F(ConsentTest, ASecondManagerDestroysItselfBeforeDoingAnything) {
  store->set("GDPRPolicy", 1);
  start();
  advance(0.5);
  AdsManager* first = &ads();
  const auto interstitial = AdsManager::admob_Interstitial;
  AdmobEvent* relay = AdmobEvent::instance.get();
  log.clear();
  Object* copy = engine.service<SceneManager>().instantiate("Adsmanager");
  ASSERT_TRUE(copy);
  advance(0.5);
  EXPECT_EQ(AdsManager::existing(), first);
  EXPECT_EQ(AdsManager::admob_Interstitial, interstitial);
  EXPECT_EQ(AdmobEvent::instance.get(), relay);
  EXPECT_EQ(log.count("Initialization of All ads"), 0u);
  EXPECT_EQ(engine.findObjectsOfType<AdsManager>().size(), 1u);
  advance(2.2);
  EXPECT_EQ(sceneIndex(), 1);
  advance(4.0);
  EXPECT_EQ(sceneIndex(), 1);  // one scene change, not two
}

// Once the manager is gone, its companions' references are empty and a late report
// reaches nobody: it builds no manager and moves no scene.
TEST_F(ConsentTest, LateReportsAfterTheManagerIsGoneBuildNothing) {
  store->set("GDPRPolicy", 1);
  start();
  advance(0.2);
  engine.destroy(ads().object());
  engine.frame(kFrame);
  EXPECT_FALSE(AdsManager::existing());
  EXPECT_FALSE(AdmobEvent::instance);
  EXPECT_FALSE(ChartboostEvent::instance);
  EXPECT_FALSE(AdsManager::admob_Interstitial);

  auto& stray = engine.createObject("Stray").addComponent<KestrelAdsEventListener>();
  log.clear();
  stray.OnKestrelAdsDidFinish("video", ShowResult::Finished);
  stray.OnKestrelAdsReady("Banner");
  advance(4.0);
  EXPECT_FALSE(AdsManager::existing());
  EXPECT_FALSE(log.contains("instance created********"));
  EXPECT_EQ(sceneIndex(), 0);
}

// Every access through instance() says whether it made the manager, trace or not.
TEST_F(ConsentTest, InstanceMakesTheManagerFromItsTemplateOnce) {
  auto& scenes = engine.service<SceneManager>();
  ASSERT_EQ(scenes.open(dir.path() / "assets"), "");
  AdsManager::traceFromCommandLine = false;
  AdsManager* made = AdsManager::instance(engine);
  ASSERT_TRUE(made);
  EXPECT_TRUE(engine.survivesLoads(made->object()));
  EXPECT_EQ(AdsManager::instance(engine), made);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"instance created********", "instance not created********"}));
  // Made outside the first scene, it asks nothing and moves no scene.
  advance(5.0);
  EXPECT_FALSE(engine.find("GDPRDialog"));
  EXPECT_EQ(sceneIndex(), -1);
}

}  // namespace
}  // namespace lamplight
