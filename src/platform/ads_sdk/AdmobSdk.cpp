/*
 * Turns AdMob-style calls into sandbox loads, banner strips and full-screen shows, and turns the
 * sandbox's answers back into the objects' events. Each LoadAd goes through startLoad, which keeps
 * loading_ and loaded_ up to date before a small lambda fires the matching event. A full-screen
 * Show spends loaded_, so the next show needs a new load. Ad objects must be owned by a
 * shared_ptr, because results are delivered through weak_from_this and shows use shared_from_this.
 */
#include "platform/ads_sdk/AdmobSdk.h"

namespace lamplight::admob {
namespace {

// Custom has no case of its own and falls to the default together with Top, so both give the top
// spot.
BannerSpot spotOf(AdPosition position) {
  switch (position) {
    case AdPosition::Bottom: return BannerSpot::Bottom;
    case AdPosition::TopLeft: return BannerSpot::TopLeft;
    case AdPosition::TopRight: return BannerSpot::TopRight;
    case AdPosition::BottomLeft: return BannerSpot::BottomLeft;
    case AdPosition::BottomRight: return BannerSpot::BottomRight;
    case AdPosition::Center: return BannerSpot::Center;
    default: return BannerSpot::Top;
  }
}

}  // namespace

void MobileAds::Initialize(Engine& engine, const std::string&) { engine.service<AdSandbox>(); }

AdObject::~AdObject() {
  if (!loading_) return;
  if (auto* sandbox = engine_.findService<AdSandbox>()) sandbox->cancelLoad(loadId_);
}

void AdObject::startLoad(AdKind kind, const AdRequest& request,
                         std::function<void(AdObject&, bool, const std::string&)> onResult) {
  // Recorded before the loading check, so lastRequest() also reflects a call that is then ignored
  // because a load is in progress.
  lastRequest_ = request;
  if (loading_) return;
  loading_ = true;
  loaded_ = false;
  // The pending load holds only a weak pointer: it doesn't keep a dropped object alive, and a
  // result for one is discarded.
  std::weak_ptr<AdObject> weak = weak_from_this();
  loadId_ = sandbox().load(AdNetwork::AdMob, kind, [weak, onResult = std::move(onResult)](bool filled, const std::string& error) {
    if (auto self = weak.lock()) {
      // Both flags are settled before onResult, so a handler that asks IsLoading() or IsLoaded()
      // already sees the outcome.
      self->loading_ = false;
      self->loaded_ = filled;
      onResult(*self, filled, error);
    }
  });
}

BannerView::BannerView(Engine& engine, std::string unitId, AdSize size, AdPosition position)
    : AdObject(engine, std::move(unitId)), size_(size), position_(position) {}

// Runs before the base destructor and clears loading_, so the load is not cancelled a second time
// there.
BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  startLoad(AdKind::Banner, request, [](AdObject& self, bool filled, const std::string& error) {
    auto& view = static_cast<BannerView&>(self);
    // A view already asked to show gets its strip here, before OnAdLoaded runs. The strip_ test
    // keeps a reload from adding a second strip.
    if (filled && view.shown_ && !view.strip_) view.strip_ = view.sandbox().showBanner(AdNetwork::AdMob, spotOf(view.position_));
    if (filled && view.OnAdLoaded) view.OnAdLoaded();
    if (!filled && view.OnAdFailedToLoad) view.OnAdFailedToLoad({error});
  });
}

void BannerView::Show() {
  shown_ = true;
  // A view shown before its ad arrived appears once it loads.
  if (!loaded_) return;
  // Zero means no strip yet, as sandbox ids start at 1. The first Show creates the strip; one
  // after Hide only makes it visible again.
  if (!strip_) strip_ = sandbox().showBanner(AdNetwork::AdMob, spotOf(position_));
  else sandbox().setBannerVisible(strip_, true);
}

void BannerView::Hide() {
  shown_ = false;
  if (strip_) sandbox().setBannerVisible(strip_, false);
}

// Can be called repeatedly: the first call clears loading_ and strip_, which leaves later ones
// nothing to cancel or remove.
void BannerView::Destroy() {
  shown_ = false;
  loaded_ = false;
  if (loading_) {
    if (auto* sandbox = engine_.findService<AdSandbox>()) sandbox->cancelLoad(loadId_);
    loading_ = false;
  }
  if (strip_) {
    // The engine may already be going away with its services.
    if (auto* sandbox = engine_.findService<AdSandbox>()) sandbox->destroyBanner(strip_);
    strip_ = 0;
  }
}

bool BannerView::visible() const { return strip_ && engine_.service<AdSandbox>().bannerVisible(strip_); }

void InterstitialAd::LoadAd(const AdRequest& request) {
  startLoad(AdKind::Interstitial, request, [](AdObject& self, bool filled, const std::string& error) {
    auto& ad = static_cast<InterstitialAd&>(self);
    if (filled && ad.OnAdLoaded) ad.OnAdLoaded();
    if (!filled && ad.OnAdFailedToLoad) ad.OnAdFailedToLoad({error});
  });
}

void InterstitialAd::Show() {
  if (!loaded_) return;
  loaded_ = false;
  auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  AdSandbox::ShowCallbacks callbacks;
  // The sandbox holds the shown ad through these callbacks until it closes or fails.
  showing_ = true;
  callbacks.opened = [self] { if (self->OnAdOpening) self->OnAdOpening(); };
  callbacks.closed = [self](bool) {
    self->showing_ = false;
    if (self->OnAdClosed) self->OnAdClosed();
  };
  // No event tells the game of a failed show here; only IsShowing() changes, and loaded_ stays
  // spent.
  callbacks.failed = [self](const std::string&) { self->showing_ = false; };
  sandbox().showFullscreen(AdNetwork::AdMob, AdKind::Interstitial, std::move(callbacks));
}

void RewardedAd::LoadAd(const AdRequest& request) {
  startLoad(AdKind::Rewarded, request, [](AdObject& self, bool filled, const std::string& error) {
    auto& ad = static_cast<RewardedAd&>(self);
    if (filled && ad.OnAdLoaded) ad.OnAdLoaded();
    if (!filled && ad.OnAdFailedToLoad) ad.OnAdFailedToLoad({error});
  });
}

void RewardedAd::Show() {
  if (!loaded_) return;
  loaded_ = false;
  auto self = std::static_pointer_cast<RewardedAd>(shared_from_this());
  AdSandbox::ShowCallbacks callbacks;
  showing_ = true;
  callbacks.opened = [self] { if (self->OnAdOpening) self->OnAdOpening(); };
  // The reward is the same for each ad, 1.0 of "coins". It comes from this callback alone, which
  // is why closed ignores its watched argument.
  callbacks.rewarded = [self] { if (self->OnUserEarnedReward) self->OnUserEarnedReward({"coins", 1.0}); };
  callbacks.closed = [self](bool) {
    self->showing_ = false;
    if (self->OnAdClosed) self->OnAdClosed();
  };
  callbacks.failed = [self](const std::string& error) {
    self->showing_ = false;
    if (self->OnAdFailedToShow) self->OnAdFailedToShow({error});
  };
  sandbox().showFullscreen(AdNetwork::AdMob, AdKind::Rewarded, std::move(callbacks));
}

void AdLoader::LoadAd(const AdRequest& request) {
  startLoad(AdKind::Native, request, [](AdObject& self, bool filled, const std::string& error) {
    auto& loader = static_cast<AdLoader&>(self);
    // Each filled load makes a new native ad from the settings as they stand at that moment, so
    // later changes to the settings don't alter an ad already delivered.
    if (filled && loader.OnUnifiedNativeAdLoaded)
      loader.OnUnifiedNativeAdLoaded({std::make_shared<UnifiedNativeAd>(loader.sandbox().settings().native)});
    if (!filled && loader.OnAdFailedToLoad) loader.OnAdFailedToLoad({error});
  });
}

}  // namespace lamplight::admob
