#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// A patrol point's box trigger: when the seeker's body (tagged "Bot") reaches it, the
// point switches its collider off and sends the seeker on to its next point.
class SeekerPointDetector : public Component {
 public:
  static void describe(Describer<SeekerPointDetector>&) {}

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
