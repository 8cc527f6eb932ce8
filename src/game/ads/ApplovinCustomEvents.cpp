/*
 * Turns AppLovin's text messages into manager traces, reward reports and new loads. Interstitial
 * and rewarded messages go through separate chains, nearly all matched by substring so that extra
 * text in a message does no harm. Without a manager a message is dropped whole, including the load
 * it would have started.
 */
#include "game/ads/ApplovinCustomEvents.h"

#include "game/ads/AdsManager.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void ApplovinCustomEvents::describe(Describer<ApplovinCustomEvents>&) {}

void ApplovinCustomEvents::onAppLovinEventReceived(const std::string& ev) {
  AdsManager* m = AdsManager::existing();
  if (!m) return;
  auto has = [&ev](const char* text) { return ev.find(text) != std::string::npos; };
  auto& applovin = engine().service<AppLovin>();

  // Two tests, each stopping at its first matching row.
  if (has("DISPLAYEDINTER")) {
    m->trace("Applovin interstitial is shown now");
  } else if (has("HIDDENINTER")) {
    m->trace("Applovin interstitial was closed");
    applovin.PreloadInterstitial();
  } else if (has("LOADEDINTER")) {
    m->trace("Applovin interstitial ad was successfully loaded.");
  } else if (ev == "LOADINTERFAILED") {
    m->trace("Applovin interstitial ad failed to load.");
  }

  if (has("REWARDAPPROVEDINFO")) {
    m->trace("Applovin Rewarded ad display");
    m->RewardedVideoEarned();
  } else if (has("LOADEDREWARDED")) {
    m->trace("Applovin rewarded video was successfully loaded.");
  } else if (has("LOADREWARDEDFAILED")) {
    m->trace("Applovin rewarded video failed to load.");
  } else if (has("HIDDENREWARDED")) {
    m->trace("Applovin rewarded video was closed");
    // An approval that came earlier has already been paid and emptied the pending reward, so this
    // only drops one that was not earned.
    m->RewardedVideoEnded();
    applovin.LoadRewardedInterstitial();
  }
}

}  // namespace lamplight
