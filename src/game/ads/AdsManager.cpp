/*
 * Brings the ad networks up, keeps the player's consent answer and moves the game on from the
 * start-up scene. awake() claims the single Instance and opens the consent dialog if needed;
 * start() then sets the scene and banner timers or leaves them to SetGDPRActivation(), and
 * initialises the networks either way. The answer lives in the Preferences store and is read again
 * for each Admob request. The ad objects are class-wide, so only the manager holding Instance may
 * release them.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdmobEvent.h"
#include "game/ads/KestrelAdsEventListener.h"
#include "game/progress/Preferences.h"
#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/ads_sdk/ChartboostSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {
// The template names banner positions as each network's SDK does.
namespace audience {
// The parameter is unnamed because only its type matters: it picks the table for this enum. The
// array size must match the rows, since a missing row would leave a blank entry instead of failing
// to compile.
constexpr std::array<EnumName<AdPosition>, 3> enumNames(AdPosition) {
  return {{{"CUSTOM", AdPosition::CUSTOM}, {"TOP", AdPosition::TOP}, {"BOTTOM", AdPosition::BOTTOM}}};
}
}  // namespace audience
namespace admob {
constexpr std::array<EnumName<AdPosition>, 8> enumNames(AdPosition) {
  return {{{"Custom", AdPosition::Custom}, {"Top", AdPosition::Top}, {"Bottom", AdPosition::Bottom},
           {"TopLeft", AdPosition::TopLeft}, {"TopRight", AdPosition::TopRight}, {"BottomLeft", AdPosition::BottomLeft},
           {"BottomRight", AdPosition::BottomRight}, {"Center", AdPosition::Center}}};
}
}  // namespace admob
constexpr std::array<EnumName<BannerPosition>, 7> enumNames(BannerPosition) {
  return {{{"TOP_LEFT", BannerPosition::TOP_LEFT}, {"TOP_CENTER", BannerPosition::TOP_CENTER},
           {"TOP_RIGHT", BannerPosition::TOP_RIGHT}, {"BOTTOM_LEFT", BannerPosition::BOTTOM_LEFT},
           {"BOTTOM_CENTER", BannerPosition::BOTTOM_CENTER}, {"BOTTOM_RIGHT", BannerPosition::BOTTOM_RIGHT},
           {"CENTER", BannerPosition::CENTER}}};
}

namespace {

// Renaming this key would make stored answers unreachable, and the player would count as not
// having answered.
constexpr const char* kConsentKey = "GDPRPolicy";

}  // namespace

void AdsManager::describe(Describer<AdsManager>& d) {
  // Run-time state such as nativeLoaded is left out. So is kestrelAdEventListener, which awake()
  // looks up by object name.
  d.field("sceneLoadDelayTime", &AdsManager::sceneLoadDelayTime)
      .field("FB_BannerAdViewPosition", &AdsManager::FB_BannerAdViewPosition)
      .field("Admob_BannerPosition", &AdsManager::Admob_BannerPosition)
      .field("kestrel_BannerPosition", &AdsManager::kestrel_BannerPosition)
      .field("Enable_FaceBookAdNetwork", &AdsManager::Enable_FaceBookAdNetwork)
      .field("Enable_AdmobAdNetwork", &AdsManager::Enable_AdmobAdNetwork)
      .field("Enable_AdmobAdNetwork_NativeAd", &AdsManager::Enable_AdmobAdNetwork_NativeAd)
      .field("Enable_KestrelAdNetwork", &AdsManager::Enable_KestrelAdNetwork)
      .field("Enable_ApplovinAdNetwork", &AdsManager::Enable_ApplovinAdNetwork)
      .field("Enable_ChartboostAdNetwork", &AdsManager::Enable_ChartboostAdNetwork)
      .field("EnableFaceBook_Banner", &AdsManager::EnableFaceBook_Banner)
      .field("EnableAdmob_Banner", &AdsManager::EnableAdmob_Banner)
      .field("EnableKestrel_Banner", &AdsManager::EnableKestrel_Banner)
      .field("admob_Android_appId", &AdsManager::admob_Android_appId)
      .field("AdmobBanner_Android_Id", &AdsManager::AdmobBanner_Android_Id)
      .field("admob_Interstitial_AndroidId", &AdsManager::admob_Interstitial_AndroidId)
      .field("admob_Rewarded_AndroidId", &AdsManager::admob_Rewarded_AndroidId)
      .field("admob_Native_AndroidId", &AdsManager::admob_Native_AndroidId)
      .field("chartboost_Android_Appid", &AdsManager::chartboost_Android_Appid)
      .field("chartboost_Android_App_Signature", &AdsManager::chartboost_Android_App_Signature)
      .field("KestrelAd_AndroidId", &AdsManager::KestrelAd_AndroidId)
      .field("Kestrel_Android_Banner_PlacementId", &AdsManager::Kestrel_Android_Banner_PlacementId)
      .field("Kestrel_Android_Video_PlacementId", &AdsManager::Kestrel_Android_Video_PlacementId)
      .field("Kestrel_Android_RewardVideo_PlacementId", &AdsManager::Kestrel_Android_RewardVideo_PlacementId)
      .field("FB_Banner_AndroidID", &AdsManager::FB_Banner_AndroidID)
      .field("FB_Interstitial_AndroidID", &AdsManager::FB_Interstitial_AndroidID)
      .field("FB_RewardedVideo_AndroidID", &AdsManager::FB_RewardedVideo_AndroidID)
      .field("applovinAndroidKey", &AdsManager::applovinAndroidKey)
      .field("rateUsLink_Android", &AdsManager::rateUsLink_Android)
      .field("moreAppsLink_Android", &AdsManager::moreAppsLink_Android)
      .field("PrivacyPloicyURL_Android", &AdsManager::PrivacyPloicyURL_Android)
      .field("GDPRDialoge", &AdsManager::GDPRDialoge)
      .field("RewardedVideoActive", &AdsManager::RewardedVideoActive)
      .field("TestAdsEnable", &AdsManager::TestAdsEnable)
      .field("debugLogEnable", &AdsManager::debugLogEnable)
      .field("adNativePanel", &AdsManager::adNativePanel)
      .field("adIcon", &AdsManager::adIcon)
      .field("adChoices", &AdsManager::adChoices)
      .field("adHeadline", &AdsManager::adHeadline)
      .field("adCallToAction", &AdsManager::adCallToAction)
      .field("adAdvertiser", &AdsManager::adAdvertiser);
  // SetGDPRActivation and ShowNativeAd_Admob are bound to the wrappers that take an int, where 0
  // means false and any other value true.
  d.operation("SetGDPRActivation", &AdsManager::SetGDPRActivationBy)
      .operation("SceneLoad", &AdsManager::SceneLoad)
      .operation("InitializeBanner", &AdsManager::InitializeBanner)
      .operation("InAppReview", &AdsManager::InAppReview)
      .operation("RateUs", &AdsManager::RateUs)
      .operation("MoreApps", &AdsManager::MoreApps)
      .operation("PrivacyPolicy", &AdsManager::PrivacyPolicy)
      .operation("ShowNativeAd_Admob", &AdsManager::ShowNativeAdBy);
}

AdsManager* AdsManager::instance(Engine& engine) {
  // The new object's awake() is what sets Instance, so the return below reads Instance and not the
  // object just made. If the template cannot be made, Instance stays empty and the caller gets
  // null.
  if (!Instance) {
    Object* made = engine.service<SceneManager>().instantiate("Adsmanager");
    log::line("instance created********");
    // Only a root object is marked to survive scene loads; awake() applies the same test to a
    // manager placed in a scene.
    if (made && made->parent() == nullptr) engine.dontDestroyOnLoad(*made);
  } else {
    log::line("instance not created********");
  }
  return Instance.get();
}

AdsManager* AdsManager::existing() { return Instance.get(); }

void AdsManager::trace(const std::string& line) const {
  if (debugLogEnable) log::line(line);
}

bool AdsManager::inEditor() const { return engine().app().isEditor(); }

Store& AdsManager::store() const { return Preferences::Instance().store(); }

// A missing key reads as -1, the same as a stored "not answered", so callers need no separate case
// for it.
int AdsManager::consent() const { return store().get(kConsentKey, -1); }

void AdsManager::awake() {
  // Set before the first trace call, so that the line below is already written under the
  // command-line switch.
  if (traceFromCommandLine) debugLogEnable = true;
  trace("Adsmanager Awaked");
  if (Instance) {
    // Only the first manager serves; this copy goes without touching the networks,
    // the shared ad objects or the scene flow.
    duplicate_ = true;
    // Callbacks may still reach this copy after the call, so onEnable(), start() and update() test
    // duplicate_ and return.
    engine().destroy(object());
    return;
  }
  Instance = this;
  if (object().parent() == nullptr) engine().dontDestroyOnLoad(object());
  // Only a manager that opens the game moves it on; one made on first access in a
  // later scene (a run started at another scene) stays where it is.
  startedInFirstScene_ = engine().service<SceneManager>().activeSceneBuildIndex() == 0;

  // Storing -1 creates the key without counting as an answer: start() accepts only 0 and 1.
  if (!store().has(kConsentKey)) {
    store().set(kConsentKey, -1);
    store().flush();
  }
  // In a later scene the dialog stays closed, the answer remains -1 and Admob requests ask for
  // non-personalised ads.
  if (consent() == -1 && GDPRDialoge && startedInFirstScene_) GDPRDialoge->setActive(true);
  if (Enable_KestrelAdNetwork) {
    // If the object is not found the reference stays empty; InitAllAds() then adds no listener but
    // still initialises Kestrel.
    if (Object* holder = engine().find("KestrelAdsEventListener"))
      kestrelAdEventListener = holder->getComponent<KestrelAdsEventListener>();
  }
}

void AdsManager::onEnable() {
  if (duplicate_) return;
  trace("Adsmanager Enabled");
}

void AdsManager::start() {
  if (duplicate_) return;
  trace("Adsmanager Started");
  // With no answer and a dialog present, neither branch below sets a timer: the game waits on the
  // start-up scene until SetGDPRActivation() sets them.
  const int answer = consent();
  if (answer == 0 || answer == 1) {
    if (GDPRDialoge) GDPRDialoge->setActive(false);
    if (startedInFirstScene_) invoke(&AdsManager::SceneLoad, sceneLoadDelayTime);
    // With the default sceneLoadDelayTime of 3 seconds, the banners start at 0.3 seconds, well
    // before the scene changes.
    invoke(&AdsManager::InitializeBanner, 0.3f);
  } else if (!GDPRDialoge && startedInFirstScene_) {
    // Without a dialog nobody can answer: keep "not answered" (non-personalised ads)
    // and go on rather than stay on the start-up screen for good.
    invoke(&AdsManager::SceneLoad, sceneLoadDelayTime);
    invoke(&AdsManager::InitializeBanner, 0.3f);
  }
  // Runs whatever the consent answer is, including while the dialog is still open.
  InitAllAds();
}

void AdsManager::onDestroy() {
  // A duplicate being destroyed must leave the serving manager's Instance and ad objects alone.
  if (Instance.get() != this) return;
  // Cleared first, so a network callback arriving while the ad objects are released gets null from
  // existing() and does nothing.
  Instance.reset();
  // The manager owns the networks' ad objects; they go with it.
  admob_BannerView.reset();
  // These pointers are static, so they would outlive the manager if they were not reset here.
  admob_Interstitial.reset();
  admob_RewardAd.reset();
  adView_FBbanner.reset();
  interstitialAd_FB.reset();
  rewardedVideoAd_FB.reset();
  adLoader.reset();
  adNative.reset();
}

void AdsManager::InitAllAds() {
  trace("Initialization of All ads");
  // Order matters below: each SDK is set up before its first ad is requested, so Admob comes
  // before its interstitial and native requests, and Chartboost is created before it caches.
  InitializeAdmobSdk();
  if (!inEditor()) audience::AudienceNetworkAds::Initialize(engine());
  CreateChartboost();
  Cache_ChartBoostAds();
  RequestInterstitial_Admob();
  RequestNativeAd();
  InitApplovin();
  if (!inEditor()) LoadInterstitial_FB();
  if (Enable_KestrelAdNetwork) {
    // Added before Initialize, so that the listener is in place for events raised during
    // initialisation.
    if (kestrelAdEventListener) engine().service<KestrelAds>().AddListener(*kestrelAdEventListener);
    InitKestrelAd();
  }
  // With rewarded videos switched off on the template, none is loaded at start-up.
  if (RewardedVideoActive) {
    if (!inEditor()) LoadRewardedVideo_FB();
    InitApplovinRewardedVideo();
    Request_Admob_RewardAdVideo();
  }
}

void AdsManager::InitializeAdmobSdk() {
  if (!Enable_AdmobAdNetwork) return;
  trace("InitializeAdmobSdk At Adsmanager");
  admob::MobileAds::Initialize(engine(), admob_Android_appId);
}

void AdsManager::CreateChartboost() {
  if (!Enable_ChartboostAdNetwork) return;
  trace("Create Chartboost At Adsmanager");
  engine().service<Chartboost>().CreateWithAppId(chartboost_Android_Appid, chartboost_Android_App_Signature);
}

void AdsManager::Cache_ChartBoostAds() {
  if (!Enable_ChartboostAdNetwork) return;
  trace("Cache_ChartBoostAds At Adsmanager");
  auto& chartboost = engine().service<Chartboost>();
  // Caches the same location that ShowChartBoost() tests, so the first show has an ad to find once
  // the load finishes.
  chartboost.CacheInterstitial(CBLocation::Default);
  chartboost.SetAutoCacheAds(true);
}

void AdsManager::InitApplovin() {
  if (!Enable_ApplovinAdNetwork || inEditor() || applovinAndroidKey.empty()) return;
  trace("InitApplovin Interstitial At Adsmanager");
  auto& applovin = engine().service<AppLovin>();
  applovin.InitializeSdk(applovinAndroidKey);
  // The listener is given by name, so this string has to match the companion object on the
  // template.
  applovin.SetUnityAdListener("ApplovinCustomEvents");
  applovin.PreloadInterstitial();
}

void AdsManager::InitKestrelAd() {
  if (!Enable_KestrelAdNetwork) return;
  trace("InitKestrelAd At AdsManager");
  engine().service<KestrelAds>().Initialize(KestrelAd_AndroidId, TestAdsEnable);
}

void AdsManager::InitApplovinRewardedVideo() {
  if (!Enable_ApplovinAdNetwork || inEditor() || applovinAndroidKey.empty()) return;
  trace("InitApplovin RewardedVideo At Adsmanager");
  auto& applovin = engine().service<AppLovin>();
  // Repeats the set-up done in InitApplovin(), so this method does not rely on that one having run
  // first.
  applovin.InitializeSdk(applovinAndroidKey);
  applovin.SetUnityAdListener("ApplovinCustomEvents");
  applovin.LoadRewardedInterstitial();
}

void AdsManager::SetGDPRActivation(bool isAgree) {
  // Saved before anything else, so a kill right after the answer keeps it.
  store().set(kConsentKey, isAgree ? 1 : 0);
  store().flush();
  if (Enable_ChartboostAdNetwork) {
    auto& chartboost = engine().service<Chartboost>();
    // One answer sets two separate consents: agreeing gives GdprBehavioral here and CcpaOptInSale
    // below, declining gives GdprNonBehavioral and CcpaOptOutSale. Admob needs no call in this
    // method, because consentRequest() reads the saved answer.
    chartboost.AddDataUseConsent(isAgree ? ChartboostConsent::GdprBehavioral : ChartboostConsent::GdprNonBehavioral);
    chartboost.AddDataUseConsent(isAgree ? ChartboostConsent::CcpaOptInSale : ChartboostConsent::CcpaOptOutSale);
  }
  if (Enable_ApplovinAdNetwork && !applovinAndroidKey.empty())
    engine().service<AppLovin>().SetHasUserConsent(isAgree ? "true" : "false");
  if (Enable_KestrelAdNetwork) engine().service<KestrelAds>().SetMetaData("gdpr", "consent", isAgree ? "true" : "false");
  if (GDPRDialoge) GDPRDialoge->setActive(false);
  // Sets the timers that start() left unset while the dialog was open. Outside the first scene
  // only the banner timer is set.
  if (startedInFirstScene_) invoke(&AdsManager::SceneLoad, sceneLoadDelayTime);
  invoke(&AdsManager::InitializeBanner, 0.3f);
}

void AdsManager::SceneLoad() {
  trace("splash deactive");
  auto& scenes = engine().service<SceneManager>();
  // The index is read when the timer fires, not when it is set: from the start-up scene, index 0,
  // this loads scene 1.
  scenes.loadScene(scenes.activeSceneBuildIndex() + 1);
}

admob::AdRequest AdsManager::consentRequest() const {
  // Only a stored 1 gives "0", personalised ads. Both 0 (declined) and -1 (not answered) give "1",
  // so silence is treated as a refusal.
  const char* npa = consent() == 1 ? "0" : "1";
  trace(std::string("Admob request extra npa = ") + npa);
  return admob::AdRequest::Builder().AddExtra("npa", npa).Build();
}

void AdsManager::update() {
  if (duplicate_) return;
  // The flags are tested on every update, so switching Admob or its native ad off holds back the
  // filling of the panel until both are on again.
  if (nativeLoaded && Enable_AdmobAdNetwork && Enable_AdmobAdNetwork_NativeAd) fillNativePanel();
}

}  // namespace lamplight
