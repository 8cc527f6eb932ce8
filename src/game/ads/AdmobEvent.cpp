/*
 * Connects the AdMob ad objects to AdsManager: the three register methods put handlers on
 * whichever banner, interstitial or rewarded ad the manager's static slots hold at that moment.
 * They therefore have to be called again for each new ad object, after it is stored in its slot.
 * Most handlers first check that their ad is still the one in the slot, then trace the event and
 * pass on what matters: the banner's loaded flag, the handover to Kestrel, or the reward and end
 * of a video.
 */
#include "game/ads/AdmobEvent.h"

#include "game/ads/AdsManager.h"
#include "platform/scene_io/Describe.h"

#include <spdlog/fmt/fmt.h>

namespace lamplight {
namespace {

// The manager, when `ad` is still the one it holds in `slot`.
template <class Ad>
AdsManager* holding(const std::weak_ptr<Ad>& ad, const std::shared_ptr<Ad>& slot) {
  // Three things can make a report stale: no manager, an ad already freed, or a newer ad in the
  // slot. Each gives null, and the handlers then do nothing.
  AdsManager* manager = AdsManager::existing();
  auto alive = ad.lock();
  return manager && alive && alive == slot ? manager : nullptr;
}

}  // namespace

void AdmobEvent::describe(Describer<AdmobEvent>&) {}

void AdmobEvent::awake() {
  // The first component to wake keeps the role; a later duplicate leaves it alone.
  if (!instance) instance = this;
}

void AdmobEvent::onDestroy() {
  // Only the holder clears the reference, so destroying a duplicate doesn't unhook the active one.
  if (instance.get() == this) instance.reset();
}

void AdmobEvent::RegisterAdmobBannerEvent() {
  auto& view = AdsManager::admob_BannerView;
  if (!view) return;
  // The view stores these handlers, so they hold it weakly; a shared pointer here would make the
  // view keep itself alive.
  std::weak_ptr<admob::BannerView> weak = view;
  const Ref<AdmobEvent> self(this);
  view->OnAdLoaded = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_BannerView)) {
      m->trace("HandleAdLoaded event received");
      m->AdmobBannerLoaded = true;
    }
  };
  view->OnAdFailedToLoad = [weak, self](const admob::AdFailedToLoadEventArgs& args) {
    if (AdsManager* m = holding(weak, AdsManager::admob_BannerView)) {
      m->trace("HandleFailedToReceiveAd event received with message: " + args.Message);
      m->AdmobBannerLoaded = false;
      // A failed AdMob banner hands over to Kestrel. The waiting sequence runs on this component,
      // so it starts only if the component still exists.
      if (self) self->startSequence(m->Show_Kestrel_BannerWhenReady());
    }
  };
  view->OnAdOpening = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_BannerView)) m->trace("HandleAdOpened event received");
  };
  view->OnAdClosed = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_BannerView)) m->trace("HandleAdClosed event received");
  };
  view->OnAdLeavingApplication = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_BannerView)) m->trace("HandleAdLeavingApplication event received");
  };
}

void AdmobEvent::RegisterAdmob_InterstitialEvent() {
  auto& ad = AdsManager::admob_Interstitial;
  if (!ad) return;
  std::weak_ptr<admob::InterstitialAd> weak = ad;
  ad->OnAdLoaded = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_Interstitial)) m->trace("HandleAdLoaded event received");
  };
  // Unlike a banner failure, this one is only traced; no other network is started from here.
  ad->OnAdFailedToLoad = [weak](const admob::AdFailedToLoadEventArgs& args) {
    if (AdsManager* m = holding(weak, AdsManager::admob_Interstitial))
      m->trace("HandleFailedToReceiveAd event received with message: " + args.Message);
  };
  // A shown interstitial is replaced at once by the next request, so its opening and
  // closing are told by whichever manager exists.
  ad->OnAdOpening = [] {
    if (AdsManager* m = AdsManager::existing()) m->trace("HandleAdOpened event received");
  };
  ad->OnAdClosed = [] {
    if (AdsManager* m = AdsManager::existing()) m->trace("HandleAdClosed event received");
  };
  ad->OnAdLeavingApplication = [] {
    if (AdsManager* m = AdsManager::existing()) m->trace("HandleAdLeavingApplication event received");
  };
}

void AdmobEvent::RegisterAdmob_RewardAdEvent() {
  auto& ad = AdsManager::admob_RewardAd;
  if (!ad) return;
  std::weak_ptr<admob::RewardedAd> weak = ad;
  ad->OnAdLoaded = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd)) m->trace("HandleRewardedAdLoaded event received");
  };
  ad->OnAdFailedToLoad = [weak](const admob::AdErrorEventArgs& args) {
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd))
      m->trace("HandleRewardedAdFailedToLoad event received with message: " + args.Message);
  };
  ad->OnAdOpening = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd)) m->trace("HandleRewardedAdOpening event received");
  };
  ad->OnAdFailedToShow = [weak](const admob::AdErrorEventArgs& args) {
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd)) {
      m->trace("HandleRewardedAdFailedToShow event received with message: " + args.Message);
      // An ad that could not be shown ends the video through the same call as a closed one, but
      // with no reward given by this handler.
      m->RewardedVideoEnded();
    }
  };
  ad->OnUserEarnedReward = [weak](const admob::Reward& reward) {
    // Earning and ending are separate reports: this one passes on the reward, and the close
    // handler below ends the video.
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd)) {
      m->trace("HandleRewardedAdRewarded event received for " + fmt::format("{}", reward.Amount) + " " + reward.Type);
      m->RewardedVideoEarned();
    }
  };
  ad->OnAdClosed = [weak] {
    if (AdsManager* m = holding(weak, AdsManager::admob_RewardAd)) {
      m->trace("HandleRewardedAdClosed event received");
      m->RewardedVideoEnded();
    }
  };
}

}  // namespace lamplight
