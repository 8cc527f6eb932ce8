/*
 * Moves the character by rewriting its rigidbody's velocity. Each physics step measures the
 * distance to the ground, derives the grounded state from it, looks ahead for steep slopes, then
 * applies the jump and air steering; ground movement and turning are separate calls that read the
 * flags left behind. The steps share state through fields, so their order matters, and Init must
 * run first to find the components. Horizontal and vertical motion are kept apart: movement leaves
 * the vertical speed alone, while gravity and jumping change nothing else.
 */
#include "game/player/vThirdPersonMotor.h"

#include "game/player/MotionMath.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

PhysicMaterial material(float friction, PhysicMaterialCombine combine) {
  PhysicMaterial made;
  made.dynamicFriction = friction;
  made.staticFriction = friction;
  made.frictionCombine = combine;
  return made;
}

}  // namespace

void vThirdPersonMotor::Init() {
  animator = getComponent<Animator>();
  if (animator) animator->updateMode = AnimatorUpdateMode::AnimatePhysics;

  // When a material's own combine mode governs a contact, Multiply scales by the ground's friction
  // (0.25 on ground of 0.6 gives 0.15), Maximum cannot fall below 1 and Minimum cannot rise above
  // 0.
  frictionPhysics = material(0.25f, PhysicMaterialCombine::Multiply);
  maxFrictionPhysics = material(1.0f, PhysicMaterialCombine::Maximum);
  slippyPhysics = material(0.0f, PhysicMaterialCombine::Minimum);

  _rigidbody = getComponent<Rigidbody>();
  _capsuleCollider = getComponent<CapsuleCollider>();
  // These copies keep the shape found at this moment. Crouching reshapes the live capsule later,
  // but CheckGroundDistance goes on using colliderHeight for its ray.
  if (_capsuleCollider) {
    colliderCenter = _capsuleCollider->center;
    colliderRadius = _capsuleCollider->radius;
    colliderHeight = _capsuleCollider->height;
  }
  isGrounded = true;
}

float vThirdPersonMotor::timeStep() const { return engine().clock().deltaTime(); }

// A missing rigidbody reads as zero here and setVelocity ignores the write, so callers such as
// CheckGround need no test of their own.
glm::vec3 vThirdPersonMotor::velocity() const { return _rigidbody ? _rigidbody->velocity() : glm::vec3(0.0f); }

void vThirdPersonMotor::setVelocity(const glm::vec3& value) {
  if (_rigidbody) _rigidbody->setVelocity(value);
}

// The jump must follow CheckGround, because it overwrites the vertical speed and so cancels the
// extra gravity just added. AirControl comes last and keeps that vertical speed.
void vThirdPersonMotor::UpdateMotor() {
  CheckGround();
  CheckSlopeLimit();
  ControlJumpBehaviour();
  AirControl();
}

void vThirdPersonMotor::SetControllerMoveSpeed(const vMovementSpeed& speed) {
  // walkByDefault shifts the choice down one gait: walking, or running while sprinting, in place
  // of running, or sprinting.
  const float goal = speed.walkByDefault ? (isSprinting ? speed.runningSpeed : speed.walkSpeed)
                                         : (isSprinting ? speed.sprintSpeed : speed.runningSpeed);
  // The share of the gap closed per step is movementSmooth times the step: with 6 and 0.02 s it is
  // 0.12, so from 0 toward 4 the first step gives 0.48.
  moveSpeed = motion::lerpClamped(moveSpeed, goal, speed.movementSmooth * timeStep());
}

void vThirdPersonMotor::MoveCharacter(glm::vec3 direction) {
  const float dt = timeStep();
  inputSmooth = motion::lerpClamped(inputSmooth, input, currentSpeed().movementSmooth * dt);
  // The smoothing above runs even when the move is refused. The test on dt also protects the
  // division below.
  if (!isGrounded || isJumping || !_rigidbody || dt <= 0.0f) return;

  direction.y = 0.0f;
  direction.x = glm::clamp(direction.x, -1.0f, 1.0f);
  direction.z = glm::clamp(direction.z, -1.0f, 1.0f);
  // Only longer vectors are shortened: the diagonal (1, 1) becomes about (0.71, 0.71) and is no
  // faster than straight ahead, while a gentle stick keeps its slower pace.
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);

  const glm::vec3 from = useRootMotion && animator ? animator->rootPosition() : _rigidbody->position();
  const glm::vec3 target = from + direction * (stopMove ? 0.0f : moveSpeed) * dt;
  // The velocity that covers the gap in one step: at speed 4 a full direction moves 0.08 in 0.02
  // s, which gives back 4. With stopMove the target is the starting point itself.
  glm::vec3 wanted = (target - transform().position()) / dt;
  wanted.y = velocity().y;
  setVelocity(wanted);
}

void vThirdPersonMotor::CheckSlopeLimit() {
  // For input shorter than about 0.32 the check is skipped and stopMove keeps its last value.
  if (glm::dot(input, input) < 0.1f || !_capsuleCollider) return;

  auto& physics = engine().service<Physics>();
  const glm::vec3 position = transform().position();
  const glm::vec3 top = position + kUp * (_capsuleCollider->height * 0.5f);
  const glm::vec3 dir = motion::safeNormalize(moveDirection);
  const float radius = _capsuleCollider->radius;

  // The line slants from half the capsule's height down to foot level, 0.2 past the capsule's
  // side, so it meets rising ground just ahead.
  const auto ahead = physics.linecast(top, position + dir * (radius + 0.2f), groundLayer, QueryTriggerInteraction::Ignore);
  if (ahead && motion::angleBetween(kUp, ahead->normal) > slopeLimit) {
    // Look again a radius further on, so a step edge does not count as a wall.
    const glm::vec3 target = ahead->point + dir * radius;
    const auto beyond = physics.linecast(top, target, groundLayer, QueryTriggerInteraction::Ignore);
    if (beyond) {
      const float angle = motion::angleBetween(kUp, beyond->normal);
      // From 85 degrees up a surface counts as a wall and leaves stopMove off: with a limit of 75,
      // a face of 80 stops the character here and one of 88 does not.
      if (angle > slopeLimit && angle < 85.0f) {
        stopMove = true;
        return;
      }
    }
  }
  stopMove = false;
}

void vThirdPersonMotor::RotateToDirection(const glm::vec3& direction) {
  RotateToDirection(direction, currentSpeed().rotationSpeed);
}

void vThirdPersonMotor::RotateToDirection(glm::vec3 direction, float rotationSpeed) {
  if (!jumpAndRotate && !isGrounded) return;
  direction.y = 0.0f;
  const glm::vec3 desiredForward =
      motion::rotateTowards(transform().forward(), motion::safeNormalize(direction), rotationSpeed * timeStep(), 0.1f);
  // A zero vector has no facing, so the present rotation stays.
  if (motion::isZero(desiredForward)) return;
  transform().setRotation(motion::lookRotation(desiredForward));
}

// jumpHeight acts as an upward speed, not a height: 4 held for a jumpTimer of 0.3 s lifts the
// character about 1.2 before it starts to slow. The step that ends the jump still writes the speed
// once more.
void vThirdPersonMotor::ControlJumpBehaviour() {
  if (!isJumping) return;
  jumpCounter -= timeStep();
  if (jumpCounter <= 0.0f) {
    jumpCounter = 0.0f;
    isJumping = false;
  }
  glm::vec3 v = velocity();
  v.y = jumpHeight;
  setVelocity(v);
}

void vThirdPersonMotor::AirControl() {
  // A jump counts as air from its first step, although the feet are still close enough for
  // isGrounded to be true.
  if (isGrounded && !isJumping) return;
  const float dt = timeStep();
  const glm::vec3 position = transform().position();
  heightReached = std::max(heightReached, position.y);
  inputSmooth = motion::lerpClamped(inputSmooth, input, airSmooth * dt);

  if (jumpWithRigidbodyForce && !isGrounded) {
    addVelocity(moveDirection * airSpeed * dt);
    return;
  }
  if (!_rigidbody || dt <= 0.0f) return;
  moveDirection.y = 0.0f;
  moveDirection.x = glm::clamp(moveDirection.x, -1.0f, 1.0f);
  moveDirection.z = glm::clamp(moveDirection.z, -1.0f, 1.0f);
  const glm::vec3 target = _rigidbody->position() + moveDirection * airSpeed * dt;
  const glm::vec3 current = velocity();
  glm::vec3 wanted = (target - position) / dt;
  wanted.y = current.y;
  // Steering eases in: with airSpeed 5, airSmooth 6 and a 0.02 s step, a full direction from rest
  // gives 0.12 * 5 = 0.6 after one step.
  setVelocity(motion::lerpClamped(current, wanted, airSmooth * dt));
}

void vThirdPersonMotor::CheckGround() {
  CheckGroundDistance();
  // This runs before isGrounded is updated below, so the friction follows a landing or take-off
  // one step later.
  ControlMaterialPhysics();
  const float dt = timeStep();

  if (groundDistance <= groundMinDistance) {
    isGrounded = true;
    if (!isJumping && groundDistance > 0.05f) addVelocity(kUp * (extraGravity * 2.0f * dt));
    heightReached = transform().position().y;
  } else if (groundDistance >= groundMaxDistance) {
    isGrounded = false;
    verticalVelocity = velocity().y;
    if (!isJumping) addVelocity(kUp * extraGravity * dt);
  } else if (!isJumping) {
    // Between the two distances the character keeps its grounded state and is
    // pulled down harder, so it follows the ground down small steps and slopes.
    addVelocity(kUp * (extraGravity * 2.0f * dt));
  }
}

void vThirdPersonMotor::ControlMaterialPhysics() {
  if (!_capsuleCollider) return;
  const PhysicMaterial& wanted =
      isGrounded ? (motion::isZero(input) ? maxFrictionPhysics : frictionPhysics) : slippyPhysics;
  if (_capsuleCollider->material != wanted) _capsuleCollider->setMaterial(wanted);
}

void vThirdPersonMotor::CheckGroundDistance() {
  if (!_capsuleCollider) return;
  auto& physics = engine().service<Physics>();
  const glm::vec3 position = transform().position();
  const float radius = _capsuleCollider->radius;

  // 10 stands for no ground found; it lies beyond the default groundMaxDistance, so the character
  // then counts as airborne. The ray also reaches 10 below the feet.
  float distance = 10.0f;
  const auto below = physics.raycast(position + kUp * (colliderHeight * 0.5f), -kUp, colliderHeight * 0.5f + 10.0f,
                                     groundLayer, QueryTriggerInteraction::Ignore);
  groundHit = below.value_or(RaycastHit{});
  if (below) distance = position.y - below->point.y;

  if (distance >= groundMinDistance) {
    // The ray misses ground that is under the capsule's rim but not its centre (a
    // ledge); a sphere nearly as wide as the capsule finds it.
    const auto rim = physics.sphereCast(position + kUp * radius, radius * 0.9f, -kUp, radius + groundMaxDistance,
                                        groundLayer, QueryTriggerInteraction::Ignore);
    if (rim) {
      groundHit = *rim;
      // The surface straight under the touch point gives a truer normal; when that
      // short line misses (the sphere touched an edge), the touch point stands.
      const auto surface = physics.linecast(rim->point + kUp * 0.1f, rim->point - kUp * 0.15f, groundLayer,
                                            QueryTriggerInteraction::Ignore);
      if (surface) groundHit = *surface;
      distance = std::min(distance, position.y - groundHit.point.y);
    }
  }
  // Rounding to hundredths steadies the comparisons in CheckGround: 0.254 becomes 0.25 and still
  // meets a groundMinDistance of 0.25.
  groundDistance = std::round(distance * 100.0f) / 100.0f;
}

float vThirdPersonMotor::GroundAngle() { return motion::angleBetween(groundHit.normal, kUp); }

}  // namespace lamplight
