#pragma once

#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Receives AppLovin's event messages, on the object named "ApplovinCustomEvents".
class ApplovinCustomEvents : public Component, public AppLovinEventReceiver {
 public:
  static void describe(Describer<ApplovinCustomEvents>& d);
  void onAppLovinEventReceived(const std::string& ev) override;
};

}  // namespace lamplight
