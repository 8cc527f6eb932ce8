#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// A detect area of a hider level: the player walking in sends the seeker bot to the
// area's point (its first child, a box trigger with a SeekerPointDetector), from
// where the seeker resumes its patrol.
class PlayerAreaDetector : public Component {
 public:
  Ref<Transform> myPoint;  // the first child, found before the first frame

  static void describe(Describer<PlayerAreaDetector>& d);

  void start() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
