#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lamplight {

// Turns its object about the vertical axis with the on-screen look axis "Mouse X",
// one physics step at a time, optionally smoothed. A paused game does not turn it.
class CamRotator : public Component {
 public:
  float m_TurnSpeed = 0.1f;      // degrees of yaw per unit of look axis per physics step
  float m_TurnSmoothing = 0.0f;  // 0 or less: no smoothing
  float m_LookAngle = 0.0f;      // accumulated yaw, degrees
  glm::vec3 m_PivotEulers{0.0f};  // only its y is read
  glm::quat m_PivotTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat m_TransformTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

  static void describe(Describer<CamRotator>& d);

  void fixedUpdate() override { HandleRotationMovement(); }

  void HandleRotationMovement();
};

}  // namespace lamplight
