#pragma once

#include "platform/ads_sdk/AdSandbox.h"

#include <map>
#include <string>
#include <vector>

namespace lamplight {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class BannerPosition { TOP_LEFT = 0, TOP_CENTER = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_CENTER = 4, BOTTOM_RIGHT = 5, CENTER = 6 };

// Kestrel's listener: a component the game adds with AddListener.
class KestrelAdsListener {
 public:
  virtual ~KestrelAdsListener() = default;
  virtual void OnKestrelAdsReady(const std::string& placementId) = 0;
  virtual void OnKestrelAdsDidError(const std::string& message) = 0;
  virtual void OnKestrelAdsDidStart(const std::string& placementId) = 0;
  virtual void OnKestrelAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The Kestrel adapter, served by the sandbox. The sandbox's game has three
// placements: "video" (interstitial), "rewardedVideo" (rewarded) and "Banner".
// Initialising loads every placement that is neither ready nor loading; each that
// fills is announced with OnKestrelAdsReady. A shown placement must load again (the
// next initialisation). Notifications reach the listeners on the main thread at a
// frame boundary, only while the listener's component lives.
class KestrelAds : public Service {
 public:
  explicit KestrelAds(Engine& engine) : engine_(engine) {}

  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  int initializations() const { return initializations_; }

  template <class L>
  void AddListener(L& listener) {
    addListener(Ref<Component>(&listener), &listener);
  }
  bool IsReady(const std::string& placementId) const;
  void Show(const std::string& placementId);
  void SetMetaData(const std::string& category, const std::string& key, const std::string& value);
  // The last value given for category/key, or "".
  std::string metaData(const std::string& category, const std::string& key) const;

  bool BannerIsLoaded() const;
  void BannerSetPosition(BannerPosition position);
  void BannerShow(const std::string& placementId);
  void BannerHide(bool destroy);
  bool bannerVisible() const;

 private:
  struct Placement {
    std::string id;
    AdKind kind;
    bool ready = false;
  };
  void addListener(Ref<Component> component, KestrelAdsListener* listener);
  void notify(std::function<void(KestrelAdsListener&)> call);
  Placement* find(const std::string& placementId);
  const Placement* find(const std::string& placementId) const;
  AdSandbox& sandbox() { return engine_.service<AdSandbox>(); }

  Engine& engine_;
  bool initialized_ = false;
  bool testMode_ = false;
  int initializations_ = 0;
  std::vector<Placement> placements_{{"video", AdKind::Interstitial}, {"rewardedVideo", AdKind::Rewarded},
                                     {"Banner", AdKind::Banner}};
  std::vector<Ref<Component>> listeners_;
  std::map<std::string, std::string> metaData_;
  BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
  int bannerStrip_ = 0;
};

}  // namespace lamplight
