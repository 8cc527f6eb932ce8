#include "game/autopilot/Steering.h"

#include "game/autopilot/Detour.h"
#include "game/player/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/nav/Nav.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

// A corner counts as reached this close (metres on the ground), which is about the
// character's width: closer than that the walker would circle it.
constexpr float kCornerReached = 0.45f;
// The view turns at most this many degrees a frame, a quick thumb on the look pad.
constexpr float kMaxTurnPerFrame = 6.0f;
// Run only when the view is this close to the way ahead: running drives along it.
constexpr float kRunWithin = 20.0f;

glm::vec3 flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

glm::vec3 groundRight(const Transform& camera) {
  const glm::vec3 right = flat(camera.right());
  const float length = glm::length(right);
  return length > 1e-5f ? right / length : glm::vec3(1, 0, 0);
}

// The character's forward on the ground is the camera's right turned a quarter left,
// as the locomotion reads it.
glm::vec3 groundForward(const Transform& camera) {
  const glm::vec3 right = groundRight(camera);
  return {-right.z, 0.0f, right.x};
}

}  // namespace

namespace steering {

float groundDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0.0f;
  return glm::length(a - b);
}

const NavMesh* floorUnder(Engine& engine, const glm::vec3& position) {
  Nav* nav = engine.findService<Nav>();
  NavMeshSurface* surface = nav ? nav->surfaceAt(position) : nullptr;
  return surface ? surface->navMesh() : nullptr;
}

glm::vec2 stickFor(const glm::vec3& direction, const Transform& camera) {
  const glm::vec3 d = flat(direction);
  const float length = glm::length(d);
  if (length < 1e-5f) return glm::vec2(0.0f);
  const glm::vec3 unit = d / length;
  return {glm::dot(unit, groundRight(camera)), glm::dot(unit, groundForward(camera))};
}

float yawError(const glm::vec3& direction, const Transform& camera) {
  const glm::vec3 f = groundForward(camera);
  const glm::vec3 d = flat(direction);
  if (glm::length(d) < 1e-5f) return 0.0f;
  // Heading grows clockwise from +z toward +x.
  const float wanted = glm::degrees(std::atan2(d.x, d.z));
  const float have = glm::degrees(std::atan2(f.x, f.z));
  float error = std::fmod(wanted - have + 540.0f, 360.0f) - 180.0f;
  return error;
}

Thumbs walk(const glm::vec3& direction, bool mayRun) {
  Thumbs thumbs;
  Camera* camera = Camera::main();
  if (!camera) return thumbs;
  const Transform& view = camera->transform();
  thumbs.stick = stickFor(direction, view);
  if (thumbs.stick == glm::vec2(0.0f)) return thumbs;
  const float error = yawError(direction, view);
  // Look-pad units turn the rig by its own look speed.
  float degreesPerUnit = 1.0f;
  if (auto* rig = camera->getComponent<FollowCameraRig>(); rig && rig->lookSpeed > 0.0f) degreesPerUnit = rig->lookSpeed;
  thumbs.look = std::clamp(error * 0.35f, -kMaxTurnPerFrame, kMaxTurnPerFrame) / degreesPerUnit;
  thumbs.sprint = mayRun && std::abs(error) < kRunWithin;
  return thumbs;
}

}  // namespace steering

bool Route::plan(Engine& engine, const glm::vec3& from, const glm::vec3& to) { return plan(engine, from, to, {}, 0.0f); }

bool Route::plan(Engine& engine, const glm::vec3& from, const glm::vec3& to, std::span<const glm::vec3> standing,
                 float clearance) {
  clear();
  goal_ = to;
  length_ = 0.0f;
  complete_ = false;
  blocked_ = false;
  const NavMesh* mesh = steering::floorUnder(engine, from);
  if (!mesh) return false;
  Detour way = detourAround(*mesh, from, to, standing, clearance);
  if (!way.found()) return false;
  corners_ = std::move(way.corners);
  length_ = way.length;
  complete_ = way.complete;
  blocked_ = way.blocked;
  return true;
}

glm::vec3 Route::heading(const glm::vec3& position) {
  while (next_ < corners_.size() && glm::length(flat(corners_[next_] - position)) < kCornerReached) ++next_;
  if (next_ >= corners_.size()) return glm::vec3(0.0f);
  const glm::vec3 d = flat(corners_[next_] - position);
  const float length = glm::length(d);
  return length > 1e-5f ? d / length : glm::vec3(0.0f);
}

float Route::remaining(const glm::vec3& position) const {
  if (next_ >= corners_.size()) return 0.0f;
  float left = glm::length(flat(corners_[next_] - position));
  for (size_t k = next_; k + 1 < corners_.size(); ++k) left += glm::length(flat(corners_[k + 1] - corners_[k]));
  return left;
}

float Route::walkDistance(Engine& engine, const glm::vec3& from, const glm::vec3& to) {
  const NavMesh* mesh = steering::floorUnder(engine, from);
  if (!mesh) return -1.0f;
  const NavPath path = mesh->findPath(from, to);
  if (path.status != NavPathStatus::Complete) return -1.0f;
  return path.length();
}

}  // namespace lamplight
