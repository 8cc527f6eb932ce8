#include "game/player/FollowCameraRig.h"

#include "game/player/MotionMath.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene_io/Describe.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {
// The lens sits this much short of the touch point, so it does not graze the wall.
constexpr float kWallMargin = 0.05f;
// Below this ground speed (m/s) the character stands, and the view stays put.
constexpr float kSwingMinSpeed = 0.5f;
// Walking toward the lens (more than this off the view) is the player's choice; the
// view does not spin round to follow it.
constexpr float kSwingMaxOff = 110.0f;
// Rate (per second) at which the lens rises over a character it is pushed into.
constexpr float kLiftDamping = 6.0f;
// Directions tried when looking for open space at the start.
constexpr int kOpenYawSteps = 16;

float signedDelta(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }
}

void FollowCameraRig::setAnchor(Transform& target) {
  anchor = target;
  Init();
}

void FollowCameraRig::Init() {
  if (!anchor) return;
  followPoint_ = pivotOf(*anchor);
  lastAnchor_ = anchor->position();
  yaw_ = openYaw(followPoint_, anchor->eulerAngles().y);
  snapLift_ = true;
  place(followPoint_, followPoint_);
}

void FollowCameraRig::RotateCamera(float x, float y) {
  turn(x, y);
  fedThisFrame_ = true;
  lookX_ = x;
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
  if (!fed) {
    lookX_ = engine().input().axis("Mouse X");
    turn(lookX_, engine().input().axis("Mouse Y"));
  }
  const float dt = engine().clock().deltaTime();
  if (lookX_ == 0.0f) swingBehind(dt);
  lastAnchor_ = anchor->position();
  const glm::vec3 pivot = pivotOf(*anchor);
  followPoint_ += (pivot - followPoint_) * motion::dampFraction(positionDamping, dt);
  place(followPoint_, pivot);
}

// Eases the view round behind a moving character, faster the faster it goes, so a
// player running round a corner sees where they are going.
void FollowCameraRig::swingBehind(float dt) {
  if (followTurnSpeed <= 0.0f || dt <= 0.0f) return;
  glm::vec3 moved = anchor->position() - lastAnchor_;
  moved.y = 0.0f;
  const float speed = glm::length(moved) / dt;
  if (speed < kSwingMinSpeed) return;
  const float travel = glm::degrees(std::atan2(moved.x, moved.z));
  const float off = signedDelta(yaw_, travel);
  if (std::abs(off) > kSwingMaxOff) return;
  const float step = followTurnSpeed * std::min(1.0f, speed / 4.0f) * dt;
  yaw_ += std::clamp(off, -step, step);
}

// The character's own heading when the view that way is open for the whole lens
// distance; otherwise, of the headings around, the one that sees furthest, the
// nearer to the character's the better among equals.
float FollowCameraRig::openYaw(const glm::vec3& pivot, float facing) const {
  Physics& physics = engine().service<Physics>();
  const float reach = distance * 2.0f;
  auto openness = [&](float heading) {
    const float radians = glm::radians(heading);
    const glm::vec3 dir(std::sin(radians), 0.0f, std::cos(radians));
    const auto hit = physics.raycast(pivot, dir, reach, collisionMask, QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : reach;
  };
  // Room behind for the lens: the view ray stays clear of walls behind the character.
  auto room = [&](float heading) {
    const float radians = glm::radians(heading + 180.0f);
    const glm::vec3 dir(std::sin(radians), 0.0f, std::cos(radians));
    const auto hit = physics.sphereCast(pivot, collisionRadius, dir, distance, collisionMask, QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : distance;
  };
  if (openness(facing) >= reach && room(facing) >= distance) return facing;
  float best = facing;
  float bestScore = -1.0f;
  for (int i = 0; i < kOpenYawSteps; ++i) {
    const float heading = facing + 360.0f * static_cast<float>(i) / kOpenYawSteps;
    const float turn = std::abs(signedDelta(facing, heading));
    const float score = openness(heading) + room(heading) - turn * 0.002f;
    if (score > bestScore) {
      bestScore = score;
      best = heading;
    }
  }
  return best;
}

glm::vec3 FollowCameraRig::pivotOf(const Transform& target) const {
  return target.position() + glm::vec3(0.0f, height, 0.0f);
}

// Puts the camera `distance` behind `lookPoint` along the look direction, then pulls
// it toward the true pivot wherever geometry lies between the two. The cast starts at
// the pivot, not the damped point, which may lag into a corner the character has
// already rounded.
void FollowCameraRig::place(const glm::vec3& lookPoint, const glm::vec3& cameraPivot) {
  // Pulled in by a wall, the lens also rises toward maxPitch (eased, so it does not
  // jump), looking down over the character instead of into the back of its head.
  const float free = freeShare(lookPoint, cameraPivot, pitch);
  const float wantedLift = (1.0f - free) * std::max(0.0f, maxPitch - pitch);
  lift_ += (wantedLift - lift_) * motion::dampFraction(kLiftDamping, engine().clock().deltaTime());
  if (snapLift_) {
    lift_ = wantedLift;
    snapLift_ = false;
  }
  transform().setEulerAngles({pitch + lift_, yaw_, 0.0f});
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

// How much of the lens distance is free of walls at a pitch, from 0 (a wall at the
// pivot) to 1 (nothing in the way).
float FollowCameraRig::freeShare(const glm::vec3& lookPoint, const glm::vec3& cameraPivot, float atPitch) const {
  const glm::quat turn = glm::quat(glm::radians(glm::vec3(atPitch, yaw_, 0.0f)));
  const glm::vec3 wanted = lookPoint - (turn * glm::vec3(0, 0, 1)) * distance;
  const glm::vec3 offset = wanted - cameraPivot;
  const float length = glm::length(offset);
  if (length < 1e-4f) return 1.0f;
  const auto hit = engine().service<Physics>().sphereCast(cameraPivot, collisionRadius, offset / length, length,
                                                         collisionMask, QueryTriggerInteraction::Ignore);
  return hit ? std::clamp(hit->distance / length, 0.0f, 1.0f) : 1.0f;
}

void FollowCameraRig::describe(Describer<FollowCameraRig>& d) {
  d.field("anchor", &FollowCameraRig::anchor)
      .field("height", &FollowCameraRig::height)
      .field("distance", &FollowCameraRig::distance)
      .field("followTurnSpeed", &FollowCameraRig::followTurnSpeed)
      .field("positionDamping", &FollowCameraRig::positionDamping)
      .field("lookSpeed", &FollowCameraRig::lookSpeed)
      .field("pitch", &FollowCameraRig::pitch)
      .field("minPitch", &FollowCameraRig::minPitch)
      .field("maxPitch", &FollowCameraRig::maxPitch)
      .field("collisionRadius", &FollowCameraRig::collisionRadius)
      .field("collisionMask", &FollowCameraRig::collisionMask);
  d.operation("Init", &FollowCameraRig::Init);
}

}  // namespace lamplight
