#pragma once

#include "game/player/vThirdPersonMotor.h"

namespace lamplight {

// The middle layer of the third-person character: what the motor's state means to
// the animator (grounding, strafing, sprinting and the movement blend).
class vThirdPersonAnimator : public vThirdPersonMotor {
 public:
  // Animation magnitudes of the movement blend.
  static constexpr float walkMagnitude = 0.5f;
  static constexpr float runMagnitude = 1.0f;
  static constexpr float sprintMagnitude = 1.5f;

  // Every frame: the flags, the ground distance and the damped movement parameters.
  virtual void UpdateAnimator();
  // The movement in the character's own frame, and the blend magnitude from it.
  virtual void SetAnimatorMoveSpeed(const vMovementSpeed& speed);
};

// The animator parameters the locomotion writes.
namespace vAnimatorParameters {
inline constexpr const char* InputHorizontal = "InputHorizontal";
inline constexpr const char* InputVertical = "InputVertical";
inline constexpr const char* InputMagnitude = "InputMagnitude";
inline constexpr const char* IsGrounded = "IsGrounded";
inline constexpr const char* IsStrafing = "IsStrafing";
inline constexpr const char* IsSprinting = "IsSprinting";
inline constexpr const char* GroundDistance = "GroundDistance";
}  // namespace vAnimatorParameters

}  // namespace lamplight
