#pragma once

#include "game/player/vThirdPersonAnimator.h"

namespace lamplight {

// The third-person character's locomotion core: the top layer adds the movement and
// rotation modes, the camera-relative move direction and the sprint, strafe and jump
// commands. It has no hooks of its own; vThirdPersonInput drives it in this order:
// Init once; each frame UpdateMoveDirection, Sprint, Strafe, Jump (when asked), then
// UpdateAnimator; each physics step UpdateMotor, ControlLocomotionType, then
// ControlRotationType; ControlAnimatorRootMotion when the animator moves.
class vThirdPersonController : public vThirdPersonAnimator {
 public:
  static void describe(Describer<vThirdPersonController>& d);

  virtual void ControlAnimatorRootMotion();
  virtual void ControlLocomotionType();
  virtual void ControlRotationType();
  // Turns the input into a world direction relative to `reference` (the camera).
  virtual void UpdateMoveDirection(Transform* reference);
  virtual void Sprint(bool value);
  virtual void Strafe();
  virtual void Jump();
};

}  // namespace lamplight
