#include "game/player/FollowCameraRig.h"

#include "game/player/MotionMath.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace lamplight {

namespace {
// The lens sits this much short of the touch point, so it does not graze the wall.
constexpr float kWallMargin = 0.05f;
}

void FollowCameraRig::setAnchor(Transform& target) {
  anchor = target;
  Init();
}

void FollowCameraRig::Init() {
  if (!anchor) return;
  yaw_ = anchor->eulerAngles().y;
  followPoint_ = pivotOf(*anchor);
  place(followPoint_, followPoint_);
}

void FollowCameraRig::RotateCamera(float x, float y) {
  turn(x, y);
  fedThisFrame_ = true;
}

void FollowCameraRig::turn(float x, float y) {
  yaw_ += x * lookSpeed;
  pitch = glm::clamp(pitch - y * lookSpeed, minPitch, maxPitch);
}

void FollowCameraRig::start() {
  // A rig placed with its anchor already set in the scene starts behind it.
  if (anchor) Init();
}

void FollowCameraRig::lateUpdate() {
  const bool fed = fedThisFrame_;
  fedThisFrame_ = false;
  if (!anchor) return;
  if (!fed) turn(engine().input().axis("Mouse X"), engine().input().axis("Mouse Y"));
  const glm::vec3 pivot = pivotOf(*anchor);
  const float dt = engine().clock().deltaTime();
  followPoint_ += (pivot - followPoint_) * motion::dampFraction(positionDamping, dt);
  place(followPoint_, pivot);
}

glm::vec3 FollowCameraRig::pivotOf(const Transform& target) const {
  return target.position() + glm::vec3(0.0f, height, 0.0f);
}

// Puts the camera `distance` behind `lookPoint` along the look direction, then pulls
// it toward the true pivot wherever geometry lies between the two. The cast starts at
// the pivot, not the damped point, which may lag into a corner the character has
// already rounded.
void FollowCameraRig::place(const glm::vec3& lookPoint, const glm::vec3& cameraPivot) {
  transform().setEulerAngles({pitch, yaw_, 0.0f});
  glm::vec3 wanted = lookPoint - transform().forward() * distance;

  const glm::vec3 offset = wanted - cameraPivot;
  const float length = glm::length(offset);
  if (length > 1e-4f) {
    const glm::vec3 direction = offset / length;
    const auto hit = engine().service<Physics>().sphereCast(cameraPivot, collisionRadius, direction, length,
                                                           collisionMask, QueryTriggerInteraction::Ignore);
    if (hit) wanted = cameraPivot + direction * std::max(0.0f, hit->distance - kWallMargin);
  }
  transform().setPosition(wanted);
}

}  // namespace lamplight
