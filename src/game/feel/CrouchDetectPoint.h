#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// On the hider's detection body (the point the seeker's cone looks for): keeps it at
// the character's head, which drops when the character crouches, so low cover (a
// sofa, a crate) hides a crouching player from a cone at standing eye height.
// Reads the character's capsule, which the input layer reshapes for the crouch: the
// point sits belowTop under the capsule's top.
class CrouchDetectPoint : public Component {
 public:
  float belowTop = 0.5f;

  static void describe(Describer<CrouchDetectPoint>& d);

  void lateUpdate() override;
  void fixedUpdate() override { lateUpdate(); }
};

}  // namespace lamplight
