/*
 * Loads a list of placements through the sandbox, tracks which are ready and tells the registered
 * listeners what happens to them. Initialize starts the loads, so calling it again is how a spent
 * placement is refilled. Show spends a full-screen placement, while the one called "Banner" is
 * shown as a strip by the Banner methods and refused by Show. Listeners are told through notify,
 * which posts to the main thread instead of calling them directly.
 */
#include "platform/ads_sdk/KestrelSdk.h"

#include <algorithm>

namespace lamplight {
namespace {

// A position without a case here goes to the bottom.
BannerSpot spotOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::TOP_LEFT: return BannerSpot::TopLeft;
    case BannerPosition::TOP_CENTER: return BannerSpot::Top;
    case BannerPosition::TOP_RIGHT: return BannerSpot::TopRight;
    case BannerPosition::BOTTOM_LEFT: return BannerSpot::BottomLeft;
    case BannerPosition::BOTTOM_RIGHT: return BannerSpot::BottomRight;
    case BannerPosition::CENTER: return BannerSpot::Center;
    default: return BannerSpot::Bottom;
  }
}

}  // namespace

void KestrelAds::addListener(Ref<Component> component, KestrelAdsListener*) {
  // A component added twice is told once. The listener pointer is not kept; notify finds the
  // interface again from the component.
  if (std::find(listeners_.begin(), listeners_.end(), component) == listeners_.end()) listeners_.push_back(component);
}

void KestrelAds::notify(std::function<void(KestrelAdsListener&)> call) {
  sandbox().report(AdNetwork::Kestrel, [this, call = std::move(call)] {
    // A copy: a listener may add another while being told.
    const auto listeners = listeners_;
    // An entry that gives no listener is skipped. One added during this loop hears only later
    // notifications.
    for (const auto& ref : listeners)
      if (auto* listener = dynamic_cast<KestrelAdsListener*>(ref.get())) call(*listener);
  });
}

KestrelAds::Placement* KestrelAds::find(const std::string& placementId) {
  auto it = std::find_if(placements_.begin(), placements_.end(), [&](const Placement& p) { return p.id == placementId; });
  return it == placements_.end() ? nullptr : &*it;
}

const KestrelAds::Placement* KestrelAds::find(const std::string& placementId) const {
  // Shares the search above; the cast changes nothing, and the result is const again.
  return const_cast<KestrelAds*>(this)->find(placementId);
}

void KestrelAds::Initialize(const std::string&, bool testMode) {
  initialized_ = true;
  testMode_ = testMode;
  ++initializations_;
  for (size_t i = 0; i < placements_.size(); ++i) {
    Placement& placement = placements_[i];
    if (placement.ready) continue;
    // A placement still loading keeps its one load.
    sandbox().load(AdNetwork::Kestrel, placement.kind, [this, i](bool filled, const std::string& error) {
      // Looked up by index when the result arrives, so the placements must keep their order and
      // not shrink while loads are pending.
      Placement& loaded = placements_[i];
      loaded.ready = filled;
      // Copied because the listeners are told later. The id leads the error text: "Banner" with
      // the error "timeout" gives "Banner: timeout".
      const std::string id = loaded.id;
      if (filled) notify([id](KestrelAdsListener& l) { l.OnKestrelAdsReady(id); });
      else notify([id, error](KestrelAdsListener& l) { l.OnKestrelAdsDidError(id + ": " + error); });
    });
  }
}

bool KestrelAds::IsReady(const std::string& placementId) const {
  const Placement* placement = find(placementId);
  return initialized_ && placement && placement->ready;
}

void KestrelAds::Show(const std::string& placementId) {
  Placement* placement = find(placementId);
  // IsReady is false for an unknown id, so the null placement is never read for its kind. The
  // refusal reaches listeners as a Failed finish.
  if (!IsReady(placementId) || placement->kind == AdKind::Banner) {
    notify([placementId](KestrelAdsListener& l) { l.OnKestrelAdsDidFinish(placementId, ShowResult::Failed); });
    return;
  }
  placement->ready = false;
  AdSandbox::ShowCallbacks callbacks;
  const bool rewarded = placement->kind == AdKind::Rewarded;
  callbacks.opened = [this, placementId] { notify([placementId](KestrelAdsListener& l) { l.OnKestrelAdsDidStart(placementId); }); };
  callbacks.closed = [this, placementId, rewarded](bool watched) {
    // Only a rewarded ad can be skipped: rewarded and closed early gives Skipped, while an
    // interstitial closed early still gives Finished.
    const ShowResult result = !rewarded || watched ? ShowResult::Finished : ShowResult::Skipped;
    notify([placementId, result](KestrelAdsListener& l) { l.OnKestrelAdsDidFinish(placementId, result); });
  };
  callbacks.failed = [this, placementId](const std::string&) {
    notify([placementId](KestrelAdsListener& l) { l.OnKestrelAdsDidFinish(placementId, ShowResult::Failed); });
  };
  sandbox().showFullscreen(AdNetwork::Kestrel, placement->kind, std::move(callbacks));
}

void KestrelAds::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
  // The two names form one key, so "gdpr" and "consent" are stored as "gdpr.consent"; a later
  // value replaces the earlier one.
  metaData_[category + "." + key] = value;
}

std::string KestrelAds::metaData(const std::string& category, const std::string& key) const {
  auto it = metaData_.find(category + "." + key);
  // An entry never set reads as an empty string, just like one set to empty.
  return it == metaData_.end() ? std::string() : it->second;
}

bool KestrelAds::BannerIsLoaded() const { return IsReady("Banner"); }

void KestrelAds::BannerSetPosition(BannerPosition position) {
  // Remembered even without a strip, so the next BannerShow uses it.
  bannerPosition_ = position;
  if (bannerStrip_) sandbox().moveBanner(bannerStrip_, spotOf(position));
}

void KestrelAds::BannerShow(const std::string& placementId) {
  if (placementId != "Banner" || !BannerIsLoaded()) return;
  // A hidden strip is reused, so only the first show, or one after a destroy, creates one.
  if (!bannerStrip_) bannerStrip_ = sandbox().showBanner(AdNetwork::Kestrel, spotOf(bannerPosition_));
  sandbox().setBannerVisible(bannerStrip_, true);
}

void KestrelAds::BannerHide(bool destroy) {
  if (!bannerStrip_) return;
  if (destroy) {
    sandbox().destroyBanner(bannerStrip_);
    bannerStrip_ = 0;
    // Destroying also spends the placement, so BannerShow does nothing until it has loaded again.
    // A plain hide keeps both strip and readiness.
    if (Placement* banner = find("Banner")) banner->ready = false;
  } else {
    sandbox().setBannerVisible(bannerStrip_, false);
  }
}

bool KestrelAds::bannerVisible() const {
  // Without a sandbox the answer is false.
  return bannerStrip_ && engine_.findService<AdSandbox>() && engine_.findService<AdSandbox>()->bannerVisible(bannerStrip_);
}

}  // namespace lamplight
