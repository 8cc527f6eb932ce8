#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// The ad test panel: buttons straight into the manager's operations, with no checks
// of their own. It is a developer's screen, not part of the shipped flow: its object
// switches itself off unless the program was started with --ads-debug.
class AdsButtoncalling : public Component {
 public:
  static inline bool allowed = false;  // set by --ads-debug
  Ref<Object> panel;  // the buttons, opened and closed by TogglePanel

  static void describe(Describer<AdsButtoncalling>& d);
  void awake() override;

  void shownativead();
  void HideBanner();
  void ShowBanner();
  void ShowInterstitial();
  void ShowApplovin();
  void ShowChartBoost();
  void ShowKestrelAd();
  void showfbinterstitial();
  void ShowRewardeAd();
  void ShowApplovinRewardeAd();
  void ShowKestrelRewardeAd();
  void ShowFB_RewardedVideo();
  void ShowKestrelBanner();
  void ShowAdmobBanner();
  void ShowFBBanner();
  void NextScene();
  void PrevScene();
  void OnAdmobToggle();
  void OnKestrelToggle();
  void OnApplovinToggle();
  void OnChartboostToggle();
  void OnFacebookToggle();
  void TogglePanel();
};

}  // namespace lamplight
