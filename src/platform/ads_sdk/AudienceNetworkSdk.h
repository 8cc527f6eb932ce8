#pragma once

#include "platform/ads_sdk/AdSandbox.h"

#include <functional>
#include <memory>
#include <string>

namespace lamplight::audience {

// The Facebook Audience Network adapter, served by the sandbox. Each ad is
// registered with an object and reports only while that object lives and the ad is
// not disposed; reports run on the main thread at a frame boundary.

class AudienceNetworkAds {
 public:
  static void Initialize(Engine& engine);
  static bool IsInitialized(Engine& engine);
};

enum class AdSize { BANNER_HEIGHT_50, BANNER_HEIGHT_90, RECTANGLE_HEIGHT_250 };
enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };

class FacebookAd : public std::enable_shared_from_this<FacebookAd> {
 public:
  FacebookAd(Engine& engine, std::string placementId) : engine_(engine), placementId_(std::move(placementId)) {}
  virtual ~FacebookAd() = default;
  const std::string& placementId() const { return placementId_; }
  void Register(Object& owner) { owner_ = owner; }
  void Dispose();
  bool disposed() const { return disposed_; }
  bool IsLoading() const { return loading_; }
  // Shown and not yet closed or failed.
  bool IsShowing() const { return showing_; }

 protected:
  AdSandbox& sandbox() const { return engine_.service<AdSandbox>(); }
  // Runs `fn` later only while this ad lives, is not disposed and its owner lives.
  std::function<void()> guarded(std::function<void()> fn);
  void startLoad(AdKind kind, std::function<void(bool filled, const std::string& error)> onResult);
  virtual void releaseStrip() {}

  Engine& engine_;
  std::string placementId_;
  Ref<Object> owner_;
  bool disposed_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  int loadId_ = 0;
};

class AdView : public FacebookAd {
 public:
  AdView(Engine& engine, std::string placementId, AdSize size) : FacebookAd(engine, std::move(placementId)), size_(size) {}
  ~AdView() override;

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;
  std::function<void()> AdViewDidClick;

  void LoadAd();
  bool Show(AdPosition position);
  bool visible() const;

 private:
  void releaseStrip() override;
  AdSize size_;
  int strip_ = 0;
};

class InterstitialAd : public FacebookAd {
 public:
  using FacebookAd::FacebookAd;

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;
  std::function<void()> InterstitialAdActivityDestroyed;

  void LoadAd();
  bool IsValid() const { return loaded_ && !disposed_; }
  bool Show();
};

class RewardedVideoAd : public FacebookAd {
 public:
  using FacebookAd::FacebookAd;

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  std::function<void()> RewardedVideoAdDidSucceed;  // the video was watched and validated
  std::function<void()> RewardedVideoAdDidFail;
  std::function<void()> RewardedVideoAdDidClose;
  std::function<void()> RewardedVideoAdActivityDestroyed;

  void LoadAd();
  bool IsValid() const { return loaded_ && !disposed_; }
  bool Show();
};

}  // namespace lamplight::audience
