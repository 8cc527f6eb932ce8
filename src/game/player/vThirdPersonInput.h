#pragma once

#include "platform/core/Component.h"
#include "platform/input/Key.h"
#include "platform/scene_io/Describable.h"

#include <string>

namespace lamplight {

class Animator;
class Camera;
class CapsuleCollider;
class FollowCameraRig;
class vThirdPersonController;

// The player's input layer over the locomotion core: it reads the on-screen axes
// into the core's input vector, makes movement camera-relative, crouches by
// reshaping the capsule, and holds the character still in the victory pose.
//
// Hooks: start initialises the core and the orbit camera and finds the capsule and
// animator; update runs InputHandle then the core's UpdateAnimator; fixedUpdate runs
// the core's UpdateMotor, ControlLocomotionType and ControlRotationType; the
// animator's move runs ControlAnimatorRootMotion.
class vThirdPersonInput : public Component {
 public:
  std::string horizontalInput = "Horizontal";
  std::string verticallInput = "Vertical";
  Key jumpInput = Key::Space;
  Key strafeInput = Key::Tab;
  Key sprintInput = Key::LeftShift;  // not read: the "sprint" axis (Shift on the desktop) drives sprinting
  std::string rotateCameraXInput = "Mouse X";
  std::string rotateCameraYInput = "Mouse Y";
  Ref<vThirdPersonController> cc;
  // The orbit camera the character drives; our follow rig plays that part.
  Ref<FollowCameraRig> tpCamera;
  Ref<Camera> cameraMain;
  float StandcolHeight = 1.9f;
  float StandcolCenter = 0.95f;
  float CrouchcolHeight = 1.3f;
  float CrouchcolCenter = 0.65f;
  Ref<CapsuleCollider> capCOl;
  bool Victory = false;

  // Out of line: the referenced component types are complete only there.
  static void describe(Describer<vThirdPersonInput>& d);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;

  virtual void InitilizeController();
  virtual void InitializeTpCamera();
  virtual void InputHandle();
  virtual void MoveInput();
  virtual void CameraInput();
  virtual void SprintInput();
  virtual void StrafeInput();
  virtual void JumpInput();
  virtual bool JumpConditions();

  // Called by the player's view cone right after it catches a hider bot.
  void ShowVictory();
  // Called by the event at the end of the victory clip.
  void VictoryComplete();

 private:
  void setCapsule(float center, float height);

  Ref<Animator> Anim;
  bool cameraMissingTold_ = false;
};

}  // namespace lamplight
