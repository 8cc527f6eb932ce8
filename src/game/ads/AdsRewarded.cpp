// Rewarded videos from four networks: availability, show, loads, and the one reward
// hook the game's offers use.
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/core/Object.h"

namespace lamplight {
namespace {

// Used as the ad unit in place of admob_Rewarded_AndroidId while TestAdsEnable is set.
constexpr const char* kSampleRewarded = "ca-app-pub-3940256099942544/5224354917";

}  // namespace

bool AdsManager::Check_ApplovinRewardedVideo() {
  // In the editor or without a key the answer is no before the AppLovin service is even asked for.
  if (!Enable_ApplovinAdNetwork || inEditor() || applovinAndroidKey.empty()) return false;
  trace("Check_ApplovinRewardedVideo At Adsmanager");
  return engine().service<AppLovin>().IsIncentInterstitialReady();
}

bool AdsManager::Check_Admob_RewardAd() {
  if (!Enable_AdmobAdNetwork) return false;
  trace("Check_ShowAdmob_RewardAd At Adsmanager");
  return admob_RewardAd && admob_RewardAd->IsLoaded();
}

bool AdsManager::Check_Kestrel_RewardAd() {
  if (!Enable_KestrelAdNetwork) return false;
  trace("Check_Kestrel_RewardAd At Adsmanager");
  return engine().service<KestrelAds>().IsReady(Kestrel_Android_RewardVideo_PlacementId);
}

bool AdsManager::Check_FB_RewardedVideo() {
  if (!Enable_FaceBookAdNetwork) return false;
  trace("Check_FB_RewardedVideo At Adsmanager");
  // A flag, not a question to the ad: the load report sets it and Show_FB_RewardedVideo clears it.
  return isLoaded_RewardAd_FB;
}

bool AdsManager::CheckRewardedVideoIsAvailable() {
  trace("CheckRewardedVideoIsAvailable At Adsmanager");
  // The tests stop at the first ready network, so the loads below start only when all four say no.
  // They do not change this call's answer: the caller gets false and must ask again later.
  if (Check_ApplovinRewardedVideo() || Check_Admob_RewardAd() || Check_Kestrel_RewardAd() || Check_FB_RewardedVideo())
    return true;
  InitApplovinRewardedVideo();
  Request_Admob_RewardAdVideo();
  InitKestrelAd();
  LoadRewardedVideo_FB();
  return false;
}

void AdsManager::ShowRewardedVideo() {
  trace("ShowRewardedVideo At Adsmanager");
  if (fullscreenAdShowing()) return;
  // Readiness is tested afresh here, in a different order from CheckRewardedVideoIsAvailable: with
  // Facebook and AdMob both ready, that check stops at AdMob but the video shown is Facebook's.
  // With nothing ready, nothing is shown and no load is started.
  if (Check_FB_RewardedVideo()) Show_FB_RewardedVideo();
  else if (Check_ApplovinRewardedVideo()) ShowApplovinRewardedVideo();
  else if (Check_Admob_RewardAd()) ShowAdmob_RewardAd();
  else if (Check_Kestrel_RewardAd()) ShowKestrel_RewardAd();
}

bool AdsManager::ShowRewardedVideoFor(std::function<void()> reward) {
  if (fullscreenAdShowing()) return false;
  // Stored before the show so that a report finds it in place. ShowRewardedVideo returns nothing,
  // so whether a video went up is read from fullscreenAdShowing afterwards.
  pendingReward_ = std::move(reward);
  ShowRewardedVideo();
  // Nothing went on screen: no report will come, so nothing may be granted later.
  if (!fullscreenAdShowing()) pendingReward_ = nullptr;
  return static_cast<bool>(pendingReward_);
}

void AdsManager::RewardedVideoEarned() {
  // Taken out of the member before the call, so a second report for the same video pays nothing
  // and the reward may itself ask for another video without its new callback being wiped. The
  // explicit null is needed because a moved-from std::function has an unspecified state.
  auto reward = std::move(pendingReward_);
  pendingReward_ = nullptr;
  if (reward) reward();
}

// Drops a reward that was not earned. A caller with both to report must call RewardedVideoEarned
// first, or this discards what was due.
void AdsManager::RewardedVideoEnded() { pendingReward_ = nullptr; }

void AdsManager::Show_FB_RewardedVideo() {
  if (!Enable_FaceBookAdNetwork) return;
  trace("Show_FB_RewardedVideo At Adsmanager");
  if (!isLoaded_RewardAd_FB) {
    trace("Ad not loaded. Click load to request an ad.");
    return;
  }
  if (rewardedVideoAd_FB) rewardedVideoAd_FB->Show();
  // One load serves one show, so the flag goes down at once and later checks answer no until
  // another video loads.
  isLoaded_RewardAd_FB = false;
}

void AdsManager::ShowApplovinRewardedVideo() {
  if (!Enable_ApplovinAdNetwork || inEditor() || applovinAndroidKey.empty()) return;
  trace("ShowAppLovin Rewarded Video At Adsmanager");
  engine().service<AppLovin>().ShowRewardedInterstitial();
}

void AdsManager::ShowAdmob_RewardAd() {
  if (!Enable_AdmobAdNetwork) return;
  trace("ShowAdmob_RewardAd At Adsmanager");
  if (admob_RewardAd && admob_RewardAd->IsLoaded()) admob_RewardAd->Show();
  else Request_Admob_RewardAdVideo();
}

void AdsManager::ShowKestrel_RewardAd() {
  if (!Enable_KestrelAdNetwork) return;
  trace("ShowKestrel_RewardAd At Adsmanager");
  engine().service<KestrelAds>().Show(Kestrel_Android_RewardVideo_PlacementId);
}

void AdsManager::Request_Admob_RewardAdVideo() {
  if (!Enable_AdmobAdNetwork) return;
  // Replacing the ad now would drop a load under way or a video on screen.
  if (admob_RewardAd && (admob_RewardAd->IsLoading() || admob_RewardAd->IsShowing())) return;
  trace("Request_Admob_RewardAdVideo At Adsmanager");
  const std::string unit = TestAdsEnable ? kSampleRewarded : admob_Rewarded_AndroidId;
  admob_RewardAd = std::make_shared<admob::RewardedAd>(engine(), unit);
  const admob::AdRequest request = consentRequest();
  // Registered after the new ad is in place and before LoadAd, so that its first report has a
  // handler.
  if (AdmobEvent::instance) AdmobEvent::instance->RegisterAdmob_RewardAdEvent();
  admob_RewardAd->LoadAd(request);
}

void AdsManager::LoadRewardedVideo_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  if (rewardedVideoAd_FB && (rewardedVideoAd_FB->IsLoading() || rewardedVideoAd_FB->IsShowing())) return;
  trace("Loading rewardedVideo ad At Adsmanager");
  auto ad = std::make_shared<audience::RewardedVideoAd>(engine(), FB_RewardedVideo_AndroidID);
  rewardedVideoAd_FB = ad;
  ad->Register(object());
  // The callbacks are stored inside the ad, so a strong pointer in them would keep it alive for
  // ever.
  std::weak_ptr<audience::RewardedVideoAd> weak = ad;
  // The shown video stays this manager's until it closes, even if a newer one was
  // asked for meanwhile; reports of any other video are ignored.
  auto current = [weak] {
    AdsManager* manager = existing();
    auto self = weak.lock();
    return manager && self && self == rewardedVideoAd_FB ? manager : nullptr;
  };
  ad->RewardedVideoAdDidLoad = [current, weak] {
    if (AdsManager* m = current()) {
      m->isLoaded_RewardAd_FB = true;
      // Reset for each loaded video, since the activity-destroyed handler reads it to tell whether
      // a close came first.
      m->didClose_Reward = false;
      m->trace("RewardedVideo ad loaded.");
      auto self = weak.lock();
      m->trace(std::string("Ad loaded and is ") + (self && self->IsValid() ? "valid" : "invalid") +
               ". Click show to present!");
    }
  };
  ad->RewardedVideoAdDidFailWithError = [current](const std::string& error) {
    if (AdsManager* m = current()) {
      m->trace("RewardedVideo ad failed to load with error: " + error);
      m->trace("RewardedVideo ad failed to load. Check console for details.");
    }
  };
  ad->RewardedVideoAdWillLogImpression = [current] {
    if (AdsManager* m = current()) m->trace("RewardedVideo ad logged impression.");
  };
  ad->RewardedVideoAdDidClick = [current] {
    if (AdsManager* m = current()) m->trace("RewardedVideo ad clicked.");
  };
  ad->RewardedVideoAdDidSucceed = [current] {
    if (AdsManager* m = current()) {
      m->trace("Rewarded video ad validated by server");
      // Only the server's validation pays; the close report merely ends the wait.
      m->RewardedVideoEarned();
    }
  };
  ad->RewardedVideoAdDidFail = [current] {
    if (AdsManager* m = current()) m->trace("Rewarded video ad not validated, or no response from server");
  };
  ad->RewardedVideoAdDidClose = [current] {
    if (AdsManager* m = current()) {
      m->trace("Rewarded video ad did close.");
      m->didClose_Reward = true;
      m->RewardedVideoEnded();
      rewardedVideoAd_FB->Dispose();
      // After this current() gives null, so later reports of the closed video do nothing.
      rewardedVideoAd_FB.reset();
    }
  };
  ad->RewardedVideoAdActivityDestroyed = [current] {
    AdsManager* m = current();
    if (m && !m->didClose_Reward) {
      m->trace("Rewarded video activity destroyed without being closed first.");
      m->trace("Game should resume. User should not get a reward.");
      m->RewardedVideoEnded();
    }
  };
  ad->LoadAd();
}

}  // namespace lamplight
