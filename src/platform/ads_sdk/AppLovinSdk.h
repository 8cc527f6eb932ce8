#pragma once

#include "platform/ads_sdk/AdSandbox.h"

#include <string>
#include <vector>

namespace lamplight {

// What receives AppLovin's event messages: a component on the object whose name the
// game gave with SetUnityAdListener.
class AppLovinEventReceiver {
 public:
  virtual ~AppLovinEventReceiver() = default;
  virtual void onAppLovinEventReceived(const std::string& ev) = 0;
};

// The AppLovin adapter, served by the sandbox. Events are text messages ("LOADEDINTER",
// "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER", "LOADEDREWARDED",
// "LOADREWARDEDFAILED", "DISPLAYEDREWARDED", "REWARDAPPROVEDINFO|1|coins",
// "HIDDENREWARDED") delivered on the main thread, at a frame boundary, to the
// receiver found by object name at delivery. Nothing works before InitializeSdk with
// a key.
class AppLovin : public Service {
 public:
  explicit AppLovin(Engine& engine) : engine_(engine) {}

  // The key is held by the adapter only; it is never written to the log.
  void InitializeSdk(const std::string& sdkKey);
  bool initialized() const { return initialized_; }
  void SetUnityAdListener(const std::string& objectName) { listener_ = objectName; }
  void SetHasUserConsent(const std::string& consent) { consent_ = consent; }
  const std::string& userConsent() const { return consent_; }

  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const { return interstitialReady_; }
  void ShowInterstitial();

  void LoadRewardedInterstitial();
  bool IsIncentInterstitialReady() const { return rewardedReady_; }
  void ShowRewardedInterstitial();

  // Every call made since creation, by name, for tests ("InitializeSdk", ...).
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void send(std::string message);
  AdSandbox& sandbox() { return engine_.service<AdSandbox>(); }

  Engine& engine_;
  bool initialized_ = false;
  std::string listener_;
  std::string consent_;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  std::vector<std::string> calls_;
};

}  // namespace lamplight
