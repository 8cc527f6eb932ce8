#pragma once

#include "game/player/LocomotionType.h"
#include "game/player/vMovementSpeed.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

class Animator;
class CapsuleCollider;
class Rigidbody;

// The bottom layer of the third-person character: its settings, its physics state,
// and the ground, slope, jump and air handling that run in every physics step. The
// pivot of the character is at its feet. Every step is virtual so a character type
// can replace one without copying the rest.
class vThirdPersonMotor : public Component {
 public:
  bool useRootMotion = false;
  bool rotateByWorld = false;
  bool useContinuousSprint = true;
  bool sprintOnlyFree = true;
  LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
  vMovementSpeed freeSpeed;
  vMovementSpeed strafeSpeed;
  bool jumpWithRigidbodyForce = false;
  bool jumpAndRotate = true;
  float jumpTimer = 0.3f;
  float jumpHeight = 4.0f;
  float airSpeed = 5.0f;
  float airSmooth = 6.0f;
  float extraGravity = -10.0f;
  LayerMask groundLayer = LayerMask::of(0);
  float groundMinDistance = 0.25f;
  float groundMaxDistance = 0.5f;
  float slopeLimit = 75.0f;

  // State, filled by Init and the steps; read by the input layer and the match.
  Ref<Animator> animator;
  Ref<Rigidbody> _rigidbody;
  PhysicMaterial frictionPhysics;
  PhysicMaterial maxFrictionPhysics;
  PhysicMaterial slippyPhysics;
  Ref<CapsuleCollider> _capsuleCollider;
  bool isJumping = false;
  bool isGrounded = false;
  bool isSprinting = false;
  bool stopMove = false;
  float inputMagnitude = 0.0f;
  float verticalSpeed = 0.0f;
  float horizontalSpeed = 0.0f;
  float moveSpeed = 0.0f;
  float verticalVelocity = 0.0f;
  float colliderRadius = 0.0f;
  float colliderHeight = 0.0f;
  float heightReached = 0.0f;
  float jumpCounter = 0.0f;
  float groundDistance = 0.0f;
  RaycastHit groundHit;
  bool lockMovement = false;
  bool lockRotation = false;
  bool _isStrafing = false;
  Ref<Transform> rotateTarget;
  glm::vec3 input{0.0f};  // x sideways, z forward; written by the input layer
  glm::vec3 colliderCenter{0.0f};
  glm::vec3 inputSmooth{0.0f};
  glm::vec3 moveDirection{0.0f};

  bool isStrafing() const { return _isStrafing; }
  void setIsStrafing(bool value) { _isStrafing = value; }

  template <class T>
  static void describeMotor(Describer<T>& d) {
    d.field("useRootMotion", &vThirdPersonMotor::useRootMotion)
        .field("rotateByWorld", &vThirdPersonMotor::rotateByWorld)
        .field("useContinuousSprint", &vThirdPersonMotor::useContinuousSprint)
        .field("sprintOnlyFree", &vThirdPersonMotor::sprintOnlyFree)
        .field("locomotionType", &vThirdPersonMotor::locomotionType)
        .field("freeSpeed", &vThirdPersonMotor::freeSpeed)
        .field("strafeSpeed", &vThirdPersonMotor::strafeSpeed)
        .field("jumpWithRigidbodyForce", &vThirdPersonMotor::jumpWithRigidbodyForce)
        .field("jumpAndRotate", &vThirdPersonMotor::jumpAndRotate)
        .field("jumpTimer", &vThirdPersonMotor::jumpTimer)
        .field("jumpHeight", &vThirdPersonMotor::jumpHeight)
        .field("airSpeed", &vThirdPersonMotor::airSpeed)
        .field("airSmooth", &vThirdPersonMotor::airSmooth)
        .field("extraGravity", &vThirdPersonMotor::extraGravity)
        .field("groundLayer", &vThirdPersonMotor::groundLayer)
        .field("groundMinDistance", &vThirdPersonMotor::groundMinDistance)
        .field("groundMaxDistance", &vThirdPersonMotor::groundMaxDistance)
        .field("slopeLimit", &vThirdPersonMotor::slopeLimit);
  }

  // Takes the animator, rigidbody and capsule of the object, makes the three
  // friction materials and records the capsule's standing shape.
  virtual void Init();

  // One physics step: ground, slope, jump, then air control.
  virtual void UpdateMotor();
  // Eases moveSpeed toward the walk, run or sprint speed of `speed`.
  virtual void SetControllerMoveSpeed(const vMovementSpeed& speed);
  // Ground movement by velocity (or root position), keeping the vertical velocity.
  virtual void MoveCharacter(glm::vec3 direction);
  // stopMove while walking into a slope steeper than slopeLimit.
  virtual void CheckSlopeLimit();
  virtual void RotateToDirection(const glm::vec3& direction);
  virtual void RotateToDirection(glm::vec3 direction, float rotationSpeed);
  virtual void ControlJumpBehaviour();
  virtual void AirControl();
  virtual void CheckGround();
  // Grips while standing, less while walking, none in the air.
  virtual void ControlMaterialPhysics();
  virtual void CheckGroundDistance();
  // Degrees between the last ground normal and world up.
  virtual float GroundAngle();

 protected:
  // The tuning in use: strafing or free.
  const vMovementSpeed& currentSpeed() const { return _isStrafing ? strafeSpeed : freeSpeed; }
  float timeStep() const;
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  void addVelocity(const glm::vec3& change) { setVelocity(velocity() + change); }
};

}  // namespace lamplight
