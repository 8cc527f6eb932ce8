#pragma once

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/scene_io/Describable.h"

#include <array>

#include <glm/vec3.hpp>

namespace lamplight {

class Camera;

// Keeps its camera at a fixed offset from a target, eased toward it every frame, and
// lets the player swing that offset round the target by dragging with a pointer
// button held. The new offset moves the camera from the next frame on; in the frame
// of the drag the camera only turns toward the target.
class CameraController : public Component {
 public:
  enum class MouseButtons { LeftButton = 0, RightButton = 1, ScrollButton = 2 };
  friend constexpr std::array<EnumName<MouseButtons>, 3> enumNames(MouseButtons) {
    return {{{"LeftButton", MouseButtons::LeftButton},
             {"RightButton", MouseButtons::RightButton},
             {"ScrollButton", MouseButtons::ScrollButton}}};
  }

  bool followTargetPosition = true;
  Ref<Transform> targetObject;
  float cameraFollowSmoothness = 0.1f;  // share of the way covered each frame
  bool orbitAroundTarget = true;
  float rotationSpeed = 5.0f;  // degrees per unit of pointer axis
  MouseButtons mouseButton = MouseButtons::LeftButton;
  LayerMask clipMask;

  static void describe(Describer<CameraController>& d);

  void start() override;
  void lateUpdate() override;

  void OrbitCamera();
  glm::vec3 cameraOffset() const { return _cameraOffset; }

 private:
  bool buttonHeld() const;

  glm::vec3 _cameraOffset{0.0f};
  Ref<Camera> cam;
  bool missingTargetTold_ = false;
};

// Spherical interpolation of two vectors from the origin: the direction turns along
// the great circle while the length changes linearly.
glm::vec3 slerpVectors(const glm::vec3& from, const glm::vec3& to, float t);

}  // namespace lamplight
