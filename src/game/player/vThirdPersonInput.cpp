/*
 * Feeds the locomotion core from the input axes and keys, and runs its steps in the order they
 * depend on. Each frame the axes become cc->input, the camera turns that into a direction, and
 * sprint, strafe and jump are decided after it; the physics step then moves and turns the
 * character from the same fields. The Victory flag stops new movement input while the body's
 * constraints hold the character in place. The core and camera references may be empty, and the
 * methods skip what needs them.
 */
#include "game/player/vThirdPersonInput.h"

#include "game/player/FollowCameraRig.h"
#include "game/player/vThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

// cc and capCOl are listed here, yet start assigns both from the object's own components,
// replacing whatever they held before.
void vThirdPersonInput::describe(Describer<vThirdPersonInput>& d) {
  d.field("horizontalInput", &vThirdPersonInput::horizontalInput)
      .field("verticallInput", &vThirdPersonInput::verticallInput)
      .field("jumpInput", &vThirdPersonInput::jumpInput)
      .field("strafeInput", &vThirdPersonInput::strafeInput)
      .field("sprintInput", &vThirdPersonInput::sprintInput)
      .field("rotateCameraXInput", &vThirdPersonInput::rotateCameraXInput)
      .field("rotateCameraYInput", &vThirdPersonInput::rotateCameraYInput)
      .field("cc", &vThirdPersonInput::cc)
      .field("tpCamera", &vThirdPersonInput::tpCamera)
      .field("cameraMain", &vThirdPersonInput::cameraMain)
      .field("StandcolHeight", &vThirdPersonInput::StandcolHeight)
      .field("StandcolCenter", &vThirdPersonInput::StandcolCenter)
      .field("CrouchcolHeight", &vThirdPersonInput::CrouchcolHeight)
      .field("CrouchcolCenter", &vThirdPersonInput::CrouchcolCenter)
      .field("capCOl", &vThirdPersonInput::capCOl)
      .field("Victory", &vThirdPersonInput::Victory);
  d.operation("ShowVictory", &vThirdPersonInput::ShowVictory)
      .operation("VictoryComplete", &vThirdPersonInput::VictoryComplete);
}

void vThirdPersonInput::start() {
  InitilizeController();
  InitializeTpCamera();
  capCOl = getComponent<CapsuleCollider>();
  Anim = getComponent<Animator>();
}

void vThirdPersonInput::update() {
  InputHandle();
  if (cc) cc->UpdateAnimator();
}

// UpdateMotor goes first because MoveCharacter, reached through ControlLocomotionType, reads the
// isGrounded, isJumping and stopMove values it has just refreshed.
void vThirdPersonInput::fixedUpdate() {
  if (!cc) return;
  cc->UpdateMotor();
  cc->ControlLocomotionType();
  cc->ControlRotationType();
}

void vThirdPersonInput::onAnimatorMove() {
  if (cc) cc->ControlAnimatorRootMotion();
}

void vThirdPersonInput::InitilizeController() {
  cc = getComponent<vThirdPersonController>();
  if (cc) cc->Init();
}

void vThirdPersonInput::InitializeTpCamera() {
  // A camera rig that is already set is kept; the search through the scene is only the fallback.
  if (!tpCamera) tpCamera = engine().findObjectOfType<FollowCameraRig>();
  if (!tpCamera) return;
  tpCamera->SetMainTarget(transform());
  tpCamera->Init();
}

// MoveInput must come first: UpdateMoveDirection, Sprint and Jump all read cc->input, and would
// otherwise work from the previous frame's value.
void vThirdPersonInput::InputHandle() {
  MoveInput();
  CameraInput();
  SprintInput();
  StrafeInput();
  JumpInput();
}

// Centre and height must change together to keep the feet on the ground: standing, 0.95 - 1.9 / 2
// = 0, and crouching, 0.65 - 1.3 / 2 = 0, so both shapes end at the pivot.
void vThirdPersonInput::setCapsule(float center, float height) {
  if (!capCOl) return;
  const glm::vec3 wanted(0.0f, center, 0.0f);
  // Reshaping rebuilds the physics shape, so only on a change.
  if (capCOl->center != wanted) capCOl->setCenter(wanted);
  if (capCOl->height != height) capCOl->setHeight(height);
}

void vThirdPersonInput::MoveInput() {
  if (Victory || !cc) return;
  const Input& axes = engine().input();
  if (axes.axis("crouch") > 0.0f) {
    // The input keeps its value: a crouch while walking goes on walking.
    setCapsule(CrouchcolCenter, CrouchcolHeight);
    if (Anim) Anim->SetBool("Crouch", true);
    return;
  }
  if (Anim) Anim->SetBool("Crouch", false);
  setCapsule(StandcolCenter, StandcolHeight);

  // The sprint axis itself becomes the forward input, so a value of 1 runs ahead without the
  // stick, while a full stick alone gives 1 / 2.5 = 0.4.
  const float sprint = axes.axis("sprint");
  if (sprint > 0.0f) {
    cc->input.z = sprint;
  } else {
    // A full stick walks; only the sprint button runs at full value.
    cc->input.x = axes.axis(horizontalInput) / 2.5f;
    cc->input.z = axes.axis(verticallInput) / 2.5f;
  }
}

void vThirdPersonInput::CameraInput() {
  if (!cameraMain) {
    if (Camera* main = Camera::main()) {
      cameraMain = main;
      // Set together with cameraMain, so that ControlRotationType faces the character along the
      // same camera that steers it.
      if (cc) cc->rotateTarget = main->transform();
      cameraMissingTold_ = false;
    } else if (!cameraMissingTold_) {
      // Once each time the camera goes missing: every frame would bury the log.
      log::line("Missing a Camera with the tag MainCamera, please add one.");
      cameraMissingTold_ = true;
    }
  }
  // Without a camera the character still walks, along the world axes.
  if (cc) cc->UpdateMoveDirection(cameraMain ? &cameraMain->transform() : nullptr);
  if (tpCamera) {
    const Input& axes = engine().input();
    tpCamera->RotateCamera(axes.axis(rotateCameraXInput), axes.axis(rotateCameraYInput));
  }
}

// Sprint is called with false as well, because that call is what clears isSprinting once the axis
// drops to zero.
void vThirdPersonInput::SprintInput() {
  if (cc) cc->Sprint(engine().input().axis("sprint") > 0.0f);
}

void vThirdPersonInput::StrafeInput() {
  if (cc && engine().input().keyDown(strafeInput)) cc->Strafe();
}

void vThirdPersonInput::JumpInput() {
  if (cc && engine().input().keyDown(jumpInput) && JumpConditions()) cc->Jump();
}

// The isJumping test keeps a second press from refilling jumpCounter in mid-jump; the slope and
// stopMove tests refuse a jump from ground too steep to stand on or while walking into a steep
// slope.
bool vThirdPersonInput::JumpConditions() {
  return cc && cc->isGrounded && cc->GroundAngle() < cc->slopeLimit && !cc->isJumping && !cc->stopMove;
}

void vThirdPersonInput::ShowVictory() {
  Victory = true;
  if (Anim) Anim->SetBool("Victory", true);
  if (auto* body = getComponent<Rigidbody>()) body->setConstraints(RigidbodyConstraints::FreezeAll);
}

void vThirdPersonInput::VictoryComplete() {
  Victory = false;
  if (Anim) Anim->SetBool("Victory", false);
  if (auto* body = getComponent<Rigidbody>()) {
    body->setConstraints(RigidbodyConstraints::None);
    // The body ends with its rotation still frozen: contacts must not tip the capsule over, since
    // RotateToDirection does the turning by writing the transform.
    body->setConstraints(RigidbodyConstraints::FreezeRotation);
  }
}

}  // namespace lamplight
