/*
 * Takes Kestrel's four reports as component methods; the ready and finish reports can change the
 * manager's state, while the error and start reports are only traced.
 */
#pragma once

#include "platform/ads_sdk/KestrelSdk.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Kestrel's listener, on the object named "KestrelAdsEventListener" beside the manager.
class KestrelAdsEventListener : public Component, public KestrelAdsListener {
 public:
  static void describe(Describer<KestrelAdsEventListener>& d);

  void OnKestrelAdsReady(const std::string& placementId) override;
  void OnKestrelAdsDidError(const std::string& message) override;
  void OnKestrelAdsDidStart(const std::string& placementId) override;
  // The only one of these that can pay or drop a pending reward.
  void OnKestrelAdsDidFinish(const std::string& placementId, ShowResult result) override;
};

}  // namespace lamplight
