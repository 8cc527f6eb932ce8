#pragma once

#include "platform/ads_sdk/AdSandbox.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lamplight::admob {

// The AdMob adapter: the operations, events and ad objects the game's ad manager
// uses, served by the sandbox. Events run on the main thread at a frame boundary;
// an ad object's events stop once the object is gone, and a shown ad stays alive
// (held by the sandbox) until it closes or fails.

class MobileAds {
 public:
  static void Initialize(Engine& engine, const std::string& appId);
};

// A request with string extras ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
  std::map<std::string, std::string> extras;
  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddExtra(const std::string& key, const std::string& value) {
    request_.extras[key] = value;
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

struct AdFailedToLoadEventArgs {
  std::string Message;
};
struct AdErrorEventArgs {
  std::string Message;
};
struct Reward {
  std::string Type;
  double Amount = 0.0;
};

enum class AdPosition { Custom = -1, Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
  int width = 320;
  int height = 50;
};

// Shared by the three ad objects: the engine they live in and the load in progress.
class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  AdObject(Engine& engine, std::string unitId) : engine_(engine), unitId_(std::move(unitId)) {}
  // A dropped object's load in progress is cancelled, so its successor can load.
  virtual ~AdObject();
  const std::string& unitId() const { return unitId_; }
  // The request of the last load, for tests and the log.
  const AdRequest& lastRequest() const { return lastRequest_; }
  bool IsLoading() const { return loading_; }
  // Shown and not yet closed or failed.
  bool IsShowing() const { return showing_; }

 protected:
  AdSandbox& sandbox() const { return engine_.service<AdSandbox>(); }
  // Starts a load of that kind; `onResult` runs only while this object lives.
  void startLoad(AdKind kind, const AdRequest& request, std::function<void(AdObject&, bool, const std::string&)> onResult);
  Engine& engine_;
  std::string unitId_;
  AdRequest lastRequest_;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  int loadId_ = 0;
};

class BannerView : public AdObject {
 public:
  BannerView(Engine& engine, std::string unitId, AdSize size, AdPosition position);
  ~BannerView() override;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool visible() const;
  AdPosition position() const { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
  int strip_ = 0;
  bool shown_ = false;
};

class InterstitialAd : public AdObject {
 public:
  using AdObject::AdObject;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
  void Destroy() { loaded_ = false; }
};

class RewardedAd : public AdObject {
 public:
  using AdObject::AdObject;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdErrorEventArgs&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdErrorEventArgs&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();
};

// What a native ad offers to the panel that shows it. The two textures are the
// painter's icon names; registering a widget lets the network count it.
class UnifiedNativeAd {
 public:
  explicit UnifiedNativeAd(NativeAdContent content) : content_(std::move(content)) {}
  const std::string& GetIconTexture() const { return content_.icon; }
  std::string GetAdChoicesLogoTexture() const { return "Eye"; }
  const std::string& GetHeadlineText() const { return content_.headline; }
  const std::string& GetCallToActionText() const { return content_.callToAction; }
  const std::string& GetAdvertiserText() const { return content_.advertiser; }

  bool RegisterIconImageGameObject(Object& object) { return remember("icon", object); }
  bool RegisterAdChoicesLogoGameObject(Object& object) { return remember("adChoices", object); }
  bool RegisterHeadlineTextGameObject(Object& object) { return remember("headline", object); }
  bool RegisterCallToActionGameObject(Object& object) { return remember("callToAction", object); }
  bool RegisterAdvertiserTextGameObject(Object& object) { return remember("advertiser", object); }
  // The registered assets by name, in registration order.
  const std::vector<std::pair<std::string, Ref<Object>>>& registered() const { return registered_; }

 private:
  bool remember(std::string asset, Object& object) {
    registered_.emplace_back(std::move(asset), Ref<Object>(object));
    return true;
  }
  NativeAdContent content_;
  std::vector<std::pair<std::string, Ref<Object>>> registered_;
};

struct UnifiedNativeAdEventArgs {
  std::shared_ptr<UnifiedNativeAd> nativeAd;
};

class AdLoader : public AdObject {
 public:
  class Builder {
   public:
    explicit Builder(std::string unitId) : unitId_(std::move(unitId)) {}
    Builder& ForUnifiedNativeAd() {
      unified_ = true;
      return *this;
    }
    std::shared_ptr<AdLoader> Build(Engine& engine) const { return std::make_shared<AdLoader>(engine, unitId_); }

   private:
    std::string unitId_;
    bool unified_ = false;
  };

  using AdObject::AdObject;
  std::function<void(const UnifiedNativeAdEventArgs&)> OnUnifiedNativeAdLoaded;
  std::function<void(const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
  void LoadAd(const AdRequest& request);
};

}  // namespace lamplight::admob
