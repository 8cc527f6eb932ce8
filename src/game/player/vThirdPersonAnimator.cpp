/*
 * Translates the character's movement state into animator parameters in two steps.
 * SetAnimatorMoveSpeed derives local speeds and a blend magnitude from moveDirection and stores
 * them in members; UpdateAnimator sends those members on together with the state flags, computing
 * none of them itself.
 */
#include "game/player/vThirdPersonAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace lamplight {

void vThirdPersonAnimator::UpdateAnimator() {
  if (!animator || !animator->enabled()) return;
  namespace p = vAnimatorParameters;
  const float dt = engine().clock().deltaTime();
  const float damp = currentSpeed().animationSmooth;

  animator->SetBool(p::IsStrafing, isStrafing());
  animator->SetBool(p::IsSprinting, isSprinting);
  animator->SetBool(p::IsGrounded, isGrounded);
  animator->SetFloat(p::GroundDistance, groundDistance);
  // Facing a slope too steep to climb, the legs stop too.
  if (isStrafing()) animator->SetFloat(p::InputHorizontal, stopMove ? 0.0f : horizontalSpeed, damp, dt);
  // Passing damp and dt eases the blend values, unlike the flags and ground distance above, which
  // are set directly.
  animator->SetFloat(p::InputVertical, stopMove ? 0.0f : verticalSpeed, damp, dt);
  animator->SetFloat(p::InputMagnitude, stopMove ? 0.0f : inputMagnitude, damp, dt);
}

void vThirdPersonAnimator::SetAnimatorMoveSpeed(const vMovementSpeed& speed) {
  // In the local frame z is ahead and x is sideways, whichever way the character faces in the
  // world.
  const glm::vec3 relative = transform().inverseTransformDirection(moveDirection);
  verticalSpeed = relative.z;
  horizontalSpeed = relative.x;
  const float magnitude = glm::length(glm::vec2(verticalSpeed, horizontalSpeed));
  // With walkByDefault, sprinting only raises the cap from 0.5 to 1. Otherwise it also adds 0.5,
  // so a magnitude of 1 becomes 1.5.
  if (speed.walkByDefault)
    inputMagnitude = glm::clamp(magnitude, 0.0f, isSprinting ? runMagnitude : walkMagnitude);
  else
    inputMagnitude = glm::clamp(magnitude + (isSprinting ? 0.5f : 0.0f), 0.0f, isSprinting ? sprintMagnitude : runMagnitude);
}

}  // namespace lamplight
