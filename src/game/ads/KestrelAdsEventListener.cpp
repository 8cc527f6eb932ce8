/*
 * Passes Kestrel's reports to the ads manager, and does nothing when there is no manager. A ready
 * banner raises the manager's banner flag, and a finish report settles the pending reward. Each
 * finish then ends in InitKestrelAd, whatever the placement or result.
 */
#include "game/ads/KestrelAdsEventListener.h"

#include "game/ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void KestrelAdsEventListener::describe(Describer<KestrelAdsEventListener>&) {}

void KestrelAdsEventListener::OnKestrelAdsReady(const std::string& placementId) {
  AdsManager* m = AdsManager::existing();
  if (!m) return;
  // The fixed placement names, whatever the manager's placement settings say.
  if (placementId == "rewardedVideo") m->trace("Kestrel rewarded video is ready");
  if (placementId == "Banner") {
    m->trace("Kestrel Banner Ad is ready");
    m->KestrelBannerLoaded = true;
  }
  if (placementId == "video") m->trace("Kestrel video Ad is ready");
}

void KestrelAdsEventListener::OnKestrelAdsDidFinish(const std::string& placementId, ShowResult result) {
  AdsManager* m = AdsManager::existing();
  if (!m) return;
  if (result == ShowResult::Failed) {
    if (m->debugLogEnable) log::warn("{}", "The ad did not finish due to an error.");
    m->KestrelBannerLoaded = false;
  } else if (result == ShowResult::Skipped) {
    m->trace("Skipped kestrel ad : " + placementId + " with result : Skipped");
  } else if (result == ShowResult::Finished) {
    m->trace("Finished kestrel ad : " + placementId + " with result : Finished");
  }
  // Only the manager's own rewarded placement touches the reward. Finished pays first and the end
  // call clears afterwards; the other way round the callback would be gone before it could run.
  // Skipped and Failed go straight to the clearing.
  if (placementId == m->Kestrel_Android_RewardVideo_PlacementId) {
    if (result == ShowResult::Finished) m->RewardedVideoEarned();
    m->RewardedVideoEnded();
  }
  m->InitKestrelAd();
}

void KestrelAdsEventListener::OnKestrelAdsDidError(const std::string& message) {
  if (AdsManager* m = AdsManager::existing()) m->trace("OnKestrelAdsDidError : " + message);
}

void KestrelAdsEventListener::OnKestrelAdsDidStart(const std::string& placementId) {
  if (AdsManager* m = AdsManager::existing()) m->trace("OnKestrelAdsDidStart : " + placementId);
}

}  // namespace lamplight
