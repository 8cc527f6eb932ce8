#include "game/player/CameraController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {

// The pointer's axes count a tenth of a unit per pixel moved, as desktop mice do.
constexpr float kPointerAxisPerPixel = 0.1f;

}  // namespace

glm::vec3 slerpVectors(const glm::vec3& from, const glm::vec3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = glm::length(from), toLength = glm::length(to);
  const float length = fromLength + (toLength - fromLength) * t;
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  const glm::vec3 a = from / fromLength, b = to / toLength;
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  if (angle < 1e-5f) return (a + (b - a) * t) * length;
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any axis at right angles will do.
    axis = glm::cross(a, std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  }
  return glm::angleAxis(angle * t, glm::normalize(axis)) * a * length;
}

void CameraController::describe(Describer<CameraController>& d) {
  d.field("followTargetPosition", &CameraController::followTargetPosition)
      .field("targetObject", &CameraController::targetObject)
      .field("cameraFollowSmoothness", &CameraController::cameraFollowSmoothness)
      .field("orbitAroundTarget", &CameraController::orbitAroundTarget)
      .field("rotationSpeed", &CameraController::rotationSpeed)
      .field("mouseButton", &CameraController::mouseButton)
      .field("clipMask", &CameraController::clipMask);
}

void CameraController::start() {
  if (targetObject) _cameraOffset = transform().position() - targetObject->position();
  cam = getComponent<Camera>();
}

void CameraController::lateUpdate() {
  if (!targetObject) {
    // Said once, not sixty times a second.
    if (!missingTargetTold_)
      log::error("Target Object is not assigned. Please assign a target object in the inspector.");
    missingTargetTold_ = true;
    return;
  }
  if (followTargetPosition)
    transform().setPosition(
        slerpVectors(transform().position(), targetObject->position() + _cameraOffset, cameraFollowSmoothness));
  if (orbitAroundTarget) OrbitCamera();
}

bool CameraController::buttonHeld() const {
  // The pointer has one button, the first finger or the left mouse button.
  return mouseButton == MouseButtons::LeftButton && engine().input().pointerHeld();
}

void CameraController::OrbitCamera() {
  if (!buttonHeld() || !targetObject) return;
  // A finger landing jumps the pointer from wherever it was; that is no drag.
  const glm::vec2 delta = engine().input().pointerPressed() ? glm::vec2(0.0f) : engine().input().pointerDelta();
  const float x = delta.x * kPointerAxisPerPixel;
  const float y = -delta.y * kPointerAxisPerPixel;  // the axis runs up, the screen down
  _cameraOffset = glm::angleAxis(glm::radians(x * rotationSpeed), glm::vec3(0, 1, 0)) * _cameraOffset;
  _cameraOffset = glm::angleAxis(glm::radians(y * rotationSpeed), glm::vec3(-1, 0, 0)) * _cameraOffset;
  transform().lookAt(*targetObject);
}

}  // namespace lamplight
