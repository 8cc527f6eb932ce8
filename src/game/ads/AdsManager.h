#pragma once

#include "game/ads/AdNetworkPriorities.h"
#include "platform/ads_sdk/AdmobSdk.h"
#include "platform/ads_sdk/AudienceNetworkSdk.h"
#include "platform/ads_sdk/KestrelSdk.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <functional>
#include <memory>
#include <string>

namespace lamplight {

class AppLovin;
class Chartboost;
class Image;
class KestrelAdsEventListener;
class Store;
class Text;

// The one ad-mediation object: the five networks' settings, the consent answer
// ("GDPRPolicy": -1 not answered, 0 declined, 1 agreed), the interstitial chains,
// rewarded videos, banners and the native ad, level analytics, the review prompt and
// the outward links. It lives on the "Adsmanager" template with its companions
// (AdmobEvent, ChartboostEvent, and the objects "KestrelAdsEventListener" and
// "ApplovinCustomEvents"), from the start-up scene to the end of the process; a
// second copy destroys itself before doing anything else.
//
// Callers reach it through instance(), which makes it from its template when there is
// none. Network callbacks use existing(), which never makes one: a late report must
// not build a manager and move the game to another scene.
class AdsManager : public Component {
 public:
  // Settings, set on the template.
  float sceneLoadDelayTime = 3.0f;
  audience::AdPosition FB_BannerAdViewPosition = audience::AdPosition::TOP;
  admob::AdPosition Admob_BannerPosition = admob::AdPosition::Top;
  BannerPosition kestrel_BannerPosition = BannerPosition::TOP_CENTER;
  bool Enable_FaceBookAdNetwork = true;
  bool Enable_AdmobAdNetwork = true;
  bool Enable_AdmobAdNetwork_NativeAd = true;
  bool Enable_KestrelAdNetwork = true;
  bool Enable_ApplovinAdNetwork = true;
  bool Enable_ChartboostAdNetwork = true;
  bool EnableFaceBook_Banner = true;
  bool EnableAdmob_Banner = true;
  bool EnableKestrel_Banner = true;
  std::string admob_Android_appId;
  std::string AdmobBanner_Android_Id;
  std::string admob_Interstitial_AndroidId;
  std::string admob_Rewarded_AndroidId;
  std::string admob_Native_AndroidId;
  std::string chartboost_Android_Appid;
  std::string chartboost_Android_App_Signature;
  std::string KestrelAd_AndroidId;
  std::string Kestrel_Android_Banner_PlacementId = "Banner";
  std::string Kestrel_Android_Video_PlacementId = "video";
  std::string Kestrel_Android_RewardVideo_PlacementId = "rewardedVideo";
  std::string FB_Banner_AndroidID;
  std::string FB_Interstitial_AndroidID;
  std::string FB_RewardedVideo_AndroidID;
  // Handed to the AppLovin SDK at initialisation and never logged; the key lives on
  // the template, not in the code, and empty switches AppLovin off.
  std::string applovinAndroidKey;
  std::string rateUsLink_Android;
  std::string moreAppsLink_Android;
  std::string PrivacyPloicyURL_Android = "https://lamplightstudio.example/privacy";
  Ref<Object> GDPRDialoge;
  bool RewardedVideoActive = false;
  bool TestAdsEnable = false;
  bool debugLogEnable = false;
  // --ads-debug turns the trace lines on whatever the template says.
  static inline bool traceFromCommandLine = false;

  // Run-time state.
  bool FaceBookBannerLoaded = false;
  bool AdmobBannerLoaded = false;
  bool KestrelBannerLoaded = false;
  bool isLoaded_Interstitial_FB = false;
  bool didClose = false;
  bool isLoaded_RewardAd_FB = false;
  bool didClose_Reward = false;
  std::shared_ptr<admob::AdLoader> adLoader;
  std::shared_ptr<admob::UnifiedNativeAd> adNative;
  bool nativeLoaded = false;
  Ref<Object> adNativePanel;
  Ref<Image> adIcon;
  Ref<Image> adChoices;
  Ref<Text> adHeadline;
  Ref<Text> adCallToAction;
  Ref<Text> adAdvertiser;
  Ref<KestrelAdsEventListener> kestrelAdEventListener;

  // Class-wide. The ad objects are owned by the manager and dropped with it.
  static inline Ref<AdsManager> Instance;
  static inline std::shared_ptr<admob::BannerView> admob_BannerView;
  static inline std::shared_ptr<admob::InterstitialAd> admob_Interstitial;
  static inline std::shared_ptr<admob::RewardedAd> admob_RewardAd;
  static inline std::shared_ptr<audience::AdView> adView_FBbanner;
  static inline std::shared_ptr<audience::InterstitialAd> interstitialAd_FB;
  static inline std::shared_ptr<audience::RewardedVideoAd> rewardedVideoAd_FB;

  static void describe(Describer<AdsManager>& d);

  // The manager, made from the "Adsmanager" template when there is none (nullptr
  // when the template cannot be made). Logs one line on every access.
  static AdsManager* instance(Engine& engine);
  // The manager if one exists; never makes one.
  static AdsManager* existing();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Start-up and consent.
  void InitAllAds();
  void SetGDPRActivation(bool isAgree);
  void SetGDPRActivationBy(int isAgree) { SetGDPRActivation(isAgree != 0); }
  void SceneLoad();
  void InitializeAdmobSdk();
  void CreateChartboost();
  void Cache_ChartBoostAds();
  void InitApplovin();
  void InitKestrelAd();
  void InitApplovinRewardedVideo();
  int consent() const;

  // Interstitials.
  void Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork);
  void ShowInterstitial_Admob();
  void ShowAppLovin();
  void ShowChartBoost();
  void ShowKestrelAd();
  void ShowInterstitial_FB();
  void RequestInterstitial_Admob();
  void LoadInterstitial_FB();

  // Rewarded videos. ShowRewardedVideoFor runs `reward` once, on the reward report
  // of the video it shows; a video closed, skipped or failed without one drops it.
  bool CheckRewardedVideoIsAvailable();
  void ShowRewardedVideo();
  bool ShowRewardedVideoFor(std::function<void()> reward);
  bool Check_ApplovinRewardedVideo();
  bool Check_Admob_RewardAd();
  bool Check_Kestrel_RewardAd();
  bool Check_FB_RewardedVideo();
  void Show_FB_RewardedVideo();
  void ShowApplovinRewardedVideo();
  void ShowAdmob_RewardAd();
  void ShowKestrel_RewardAd();
  void LoadRewardedVideo_FB();
  void Request_Admob_RewardAdVideo();
  // From the networks' handlers: the shown video earned its reward, or ended.
  void RewardedVideoEarned();
  void RewardedVideoEnded();
  bool rewardPending() const { return static_cast<bool>(pendingReward_); }

  // Banners and the native ad.
  void InitializeBanner();
  void ShowBanner(float delay);
  void HideBanner();
  void LoadBanner_FB();
  void Show_Banner_FB(bool isShow);
  void RequestBanner_Admob();
  void ShowAdmob_Banner();
  void HideAdmob_Banner();
  void Show_KestrelBanner(bool isShow);
  Sequence ShowBanner_Delay(float delay);
  Sequence Show_Kestrel_BannerWhenReady();
  void RequestNativeAd();
  void HandleOnUnifiedNativeAdLoaded(const admob::UnifiedNativeAdEventArgs& args);
  void ShowNativeAd_Admob(bool isShow);
  void ShowNativeAdBy(int isShow) { ShowNativeAd_Admob(isShow != 0); }
  admob::AdRequest AdRequestBuild() const;

  // Analytics, review and links.
  void KestrelAnalytics_levelStart(int levelnum);
  void KestrelAnalytics_levelComplete(int levelnum);
  void InAppReview();
  void RateUs();
  void MoreApps();
  void PrivacyPolicy();

  // A trace line, written only while debugLogEnable is on.
  void trace(const std::string& line) const;
  bool inEditor() const;

 private:
  admob::AdRequest consentRequest() const;
  Store& store() const;
  void openLink(const std::string& address, const char* which);
  bool fullscreenAdShowing() const;
  void fillNativePanel();

  bool duplicate_ = false;
  bool startedInFirstScene_ = false;
  std::function<void()> pendingReward_;
};

}  // namespace lamplight
