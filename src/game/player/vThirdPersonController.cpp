/*
 * Turns player input into motion on top of the motor: the frame step builds moveDirection from the
 * input and the camera, and the physics steps spend it on velocity and facing. The two sides meet
 * in shared fields, chiefly input, inputSmooth, moveDirection and the strafe, sprint and jump
 * flags. The commands set such flags, and the motor's steps act on them later.
 */
#include "game/player/vThirdPersonController.h"

#include "game/player/MotionMath.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

#include <glm/gtc/quaternion.hpp>

namespace lamplight {

void vThirdPersonController::ControlAnimatorRootMotion() {
  if (!enabled() || !animator) return;
  if (motion::isZero(inputSmooth)) {
    transform().setPosition(animator->rootPosition());
    transform().setRotation(animator->rootRotation());
  }
  if (useRootMotion) MoveCharacter(moveDirection);
}

void vThirdPersonController::ControlLocomotionType() {
  // The lock returns before MoveCharacter too, so this step then neither eases inputSmooth nor
  // writes a velocity.
  if (lockMovement) return;
  const bool free = (locomotionType == LocomotionType::FreeWithStrafe && !isStrafing()) ||
                    locomotionType == LocomotionType::OnlyFree;
  const bool strafe = locomotionType == LocomotionType::OnlyStrafe ||
                      (locomotionType == LocomotionType::FreeWithStrafe && isStrafing());
  if (free) {
    SetControllerMoveSpeed(freeSpeed);
    SetAnimatorMoveSpeed(freeSpeed);
  } else if (strafe) {
    setIsStrafing(true);
    SetControllerMoveSpeed(strafeSpeed);
    SetAnimatorMoveSpeed(strafeSpeed);
  }
  // Under root motion ControlAnimatorRootMotion makes this call instead; making it here as well
  // would move the character from two places.
  if (!useRootMotion) MoveCharacter(moveDirection);
}

void vThirdPersonController::ControlRotationType() {
  if (lockRotation) return;
  const bool validInput = !motion::isZero(input) || currentSpeed().rotateWithCamera;
  if (!validInput) return;

  inputSmooth = motion::lerpClamped(inputSmooth, input, currentSpeed().movementSmooth * engine().clock().deltaTime());
  const bool faceCamera = (isStrafing() && (!isSprinting || !sprintOnlyFree)) ||
                          (freeSpeed.rotateWithCamera && motion::isZero(input));
  // Without a rotateTarget the character falls back to facing its movement direction.
  const glm::vec3 direction = faceCamera && rotateTarget ? rotateTarget->forward() : moveDirection;
  RotateToDirection(direction);
}

void vThirdPersonController::UpdateMoveDirection(Transform* reference) {
  // The raw input decides here, so letting go of the stick fades the direction toward zero over
  // several frames instead of cutting it.
  if (glm::length(input) <= 0.01f) {
    moveDirection = motion::lerpClamped(moveDirection, glm::vec3(0.0f),
                                        currentSpeed().movementSmooth * engine().clock().deltaTime());
    return;
  }
  if (reference && !rotateByWorld) {
    glm::vec3 right = reference->right();
    right.y = 0.0f;
    // Forward on the ground is the camera's right turned a quarter left, so a camera
    // looking down still walks the character level.
    const glm::vec3 forward = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * right;
    moveDirection = inputSmooth.x * right + inputSmooth.z * forward;
  } else {
    moveDirection = glm::vec3(inputSmooth.x, 0.0f, inputSmooth.z);
  }
}

void vThirdPersonController::Sprint(bool value) {
  // This is the squared length, so the input must be longer than about 0.32: a full walking stick
  // gives 0.4, squared 0.16, and passes; half a stick gives 0.04 and does not.
  const bool moving = glm::dot(input, input) > 0.1f;
  const bool strafingBlocks = isStrafing() && !strafeSpeed.walkByDefault &&
                              (horizontalSpeed >= 0.5f || horizontalSpeed <= -0.5f || verticalSpeed <= 0.1f);
  const bool allowed = moving && isGrounded && !strafingBlocks;
  if (value && allowed) {
    if (useContinuousSprint && isGrounded)
      isSprinting = !isSprinting;
    else
      isSprinting = true;
  } else {
    isSprinting = false;
  }
}

// Under OnlyStrafe a switch to free lasts only until the next unlocked ControlLocomotionType,
// which sets the flag again.
void vThirdPersonController::Strafe() { setIsStrafing(!isStrafing()); }

void vThirdPersonController::Jump() {
  // ControlJumpBehaviour counts this down and holds the upward speed until it reaches zero.
  jumpCounter = jumpTimer;
  isJumping = true;
  if (!animator) return;
  if (glm::dot(input, input) < 0.1f)
    animator->CrossFadeInFixedTime("Jump", 0.1f);
  else
    animator->CrossFadeInFixedTime("JumpMove", 0.2f);
}

void vThirdPersonController::describe(Describer<vThirdPersonController>& d) {
  describeMotor(d);
  d.operation("Strafe", &vThirdPersonController::Strafe).operation("Jump", &vThirdPersonController::Jump);
}

}  // namespace lamplight
