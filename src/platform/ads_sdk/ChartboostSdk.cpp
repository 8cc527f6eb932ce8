/*
 * Keeps one cached interstitial for all locations; the location is passed along but selects
 * nothing. A filled load sets cached_ and a show spends it.
 */
#include "platform/ads_sdk/ChartboostSdk.h"

namespace lamplight {

void Chartboost::CreateWithAppId(const std::string&, const std::string&) { created_ = true; }

void Chartboost::CacheInterstitial(CBLocation) {
  if (!created_ || cached_) return;
  sandbox().load(AdNetwork::Chartboost, AdKind::Interstitial, [this](bool filled, const std::string&) { cached_ = filled; });
}

bool Chartboost::HasInterstitial(CBLocation) const { return cached_; }

void Chartboost::ShowInterstitial(CBLocation location) {
  if (!cached_) return;
  cached_ = false;
  AdSandbox::ShowCallbacks callbacks;
  callbacks.closed = [this, location](bool) {
    // Read at close, so a change to the setting while the ad is on screen counts.
    if (autoCache_) CacheInterstitial(location);
  };
  sandbox().showFullscreen(AdNetwork::Chartboost, AdKind::Interstitial, std::move(callbacks));
}

}  // namespace lamplight
