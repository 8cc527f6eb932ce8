#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// A safe zone of a hider level: the player reaching it wins the level.
class LifeSaver : public Component {
 public:
  static void describe(Describer<LifeSaver>&) {}

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
