/*
 * Runs Facebook banner, interstitial and rewarded ads over the sandbox, and silences an ad once it
 * is disposed or its owner is gone. Load results pass through startLoad, which checks this when
 * the result arrives; full-screen events are wrapped by guarded, which checks it as each one
 * fires. An ad therefore has to be registered with a living owner for its results to count. It
 * must also be held by a shared_ptr, since both helpers use weak_from_this and the full-screen
 * shows use shared_from_this.
 */
#include "platform/ads_sdk/AudienceNetworkSdk.h"

namespace lamplight::audience {
namespace {

// The SDK is initialised once per engine; a fresh engine (a test) starts over.
struct Initialized : Service {
  explicit Initialized(Engine&) {}
};

// Events the game left unset are skipped, as calling an empty std::function would throw.
void call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

void AudienceNetworkAds::Initialize(Engine& engine) {
  engine.service<Initialized>();
  engine.service<AdSandbox>();
}

// Only looks the marker up, so asking doesn't itself count as initialising.
bool AudienceNetworkAds::IsInitialized(Engine& engine) { return engine.findService<Initialized>() != nullptr; }

// Disposal is final, since startLoad and the shows refuse a disposed ad. showing_ is left alone:
// an ad on screen counts as showing until the sandbox closes it.
void FacebookAd::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  loaded_ = false;
  // A disposed ad's load in progress frees the network for the next one.
  if (loading_) {
    if (auto* sandbox = engine_.findService<AdSandbox>()) sandbox->cancelLoad(loadId_);
    loading_ = false;
  }
  releaseStrip();
}

std::function<void()> FacebookAd::guarded(std::function<void()> fn) {
  return [weak = weak_from_this(), fn = std::move(fn)] {
    auto self = weak.lock();
    // In the shows below, fn itself holds the ad, so there it is disposal and the owner's life
    // that decide.
    if (self && !self->disposed_ && self->owner_) fn();
  };
}

void FacebookAd::startLoad(AdKind kind, std::function<void(bool, const std::string&)> onResult) {
  if (loading_ || disposed_) return;
  loading_ = true;
  loaded_ = false;
  std::weak_ptr<FacebookAd> weak = weak_from_this();
  loadId_ = sandbox().load(AdNetwork::Facebook, kind, [weak, onResult = std::move(onResult)](bool filled, const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before the owner check, so an ad whose owner has gone doesn't stay loading; loaded_
    // remains false and it can't be shown.
    self->loading_ = false;
    if (self->disposed_ || !self->owner_) return;
    self->loaded_ = filled;
    onResult(filled, error);
  });
}

// Has to happen in this class: by the time the base destructor runs, this override can no longer
// be reached.
AdView::~AdView() { releaseStrip(); }

void AdView::releaseStrip() {
  if (!strip_) return;
  if (auto* sandbox = engine_.findService<AdSandbox>()) sandbox->destroyBanner(strip_);
  strip_ = 0;
}

void AdView::LoadAd() {
  // Capturing this is enough, because startLoad locks the ad before calling the lambda.
  startLoad(AdKind::Banner, [this](bool filled, const std::string& error) {
    if (filled) {
      call(AdViewDidLoad);
      // The impression is reported at load, straight after the load event, and not by Show.
      call(AdViewWillLogImpression);
    } else if (AdViewDidFailWithError) {
      AdViewDidFailWithError(error);
    }
  });
}

bool AdView::Show(AdPosition position) {
  if (!loaded_ || disposed_) return false;
  // CUSTOM is treated as TOP.
  const BannerSpot spot = position == AdPosition::BOTTOM ? BannerSpot::Bottom : BannerSpot::Top;
  // An existing strip is moved rather than doubled, so calling Show again with another position
  // relocates the banner.
  if (!strip_) strip_ = sandbox().showBanner(AdNetwork::Facebook, spot);
  else sandbox().moveBanner(strip_, spot);
  sandbox().setBannerVisible(strip_, true);
  return true;
}

bool AdView::visible() const { return strip_ && engine_.service<AdSandbox>().bannerVisible(strip_); }

void InterstitialAd::LoadAd() {
  startLoad(AdKind::Interstitial, [this](bool filled, const std::string& error) {
    if (filled) call(InterstitialAdDidLoad);
    else if (InterstitialAdDidFailWithError) InterstitialAdDidFailWithError(error);
  });
}

bool InterstitialAd::Show() {
  if (!IsValid()) return false;
  loaded_ = false;
  auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  AdSandbox::ShowCallbacks callbacks;
  // The callbacks hold the shown ad until it closes or fails.
  callbacks.opened = guarded([self] { call(self->InterstitialAdWillLogImpression); });
  showing_ = true;
  // showing_ is cleared outside the guarded part, so an ad disposed while on screen still stops
  // counting as shown, though InterstitialAdDidClose is not fired.
  callbacks.closed = [self, close = guarded([self] { call(self->InterstitialAdDidClose); })](bool) {
    self->showing_ = false;
    close();
  };
  callbacks.failed = [self, gone = guarded([self] { call(self->InterstitialAdActivityDestroyed); })](const std::string&) {
    self->showing_ = false;
    gone();
  };
  sandbox().showFullscreen(AdNetwork::Facebook, AdKind::Interstitial, std::move(callbacks));
  return true;
}

void RewardedVideoAd::LoadAd() {
  startLoad(AdKind::Rewarded, [this](bool filled, const std::string& error) {
    if (filled) call(RewardedVideoAdDidLoad);
    else if (RewardedVideoAdDidFailWithError) RewardedVideoAdDidFailWithError(error);
  });
}

bool RewardedVideoAd::Show() {
  if (!IsValid()) return false;
  loaded_ = false;
  auto self = std::static_pointer_cast<RewardedVideoAd>(shared_from_this());
  AdSandbox::ShowCallbacks callbacks;
  callbacks.opened = guarded([self] { call(self->RewardedVideoAdWillLogImpression); });
  // Success is reported only by this callback; the close event fires whether or not the video was
  // watched, and ignores that argument.
  callbacks.rewarded = guarded([self] { call(self->RewardedVideoAdDidSucceed); });
  showing_ = true;
  callbacks.closed = [self, close = guarded([self] { call(self->RewardedVideoAdDidClose); })](bool) {
    self->showing_ = false;
    close();
  };
  callbacks.failed = [self, gone = guarded([self] { call(self->RewardedVideoAdActivityDestroyed); })](const std::string&) {
    self->showing_ = false;
    gone();
  };
  sandbox().showFullscreen(AdNetwork::Facebook, AdKind::Rewarded, std::move(callbacks));
  return true;
}

}  // namespace lamplight::audience
