#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// On the character-selection stage: the character that steps on it waves.
class SelectionTrigger : public Component {
 public:
  static void describe(Describer<SelectionTrigger>&) {}

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
