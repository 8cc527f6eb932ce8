#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Subscribes the AdMob handlers to the manager's current banner view, interstitial
// and rewarded ad. Each subscription is tied to the object it was made for: once the
// manager holds a newer one, the old object's reports are ignored.
class AdmobEvent : public Component {
 public:
  static inline Ref<AdmobEvent> instance;

  static void describe(Describer<AdmobEvent>& d);

  void awake() override;
  void onDestroy() override;

  void RegisterAdmobBannerEvent();
  void RegisterAdmob_InterstitialEvent();
  void RegisterAdmob_RewardAdEvent();
};

}  // namespace lamplight
