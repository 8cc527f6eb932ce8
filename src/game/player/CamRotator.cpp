/*
 * Adds look input to a running yaw on each physics step and turns the object toward it, at once or
 * through two slerps.
 */
#include "game/player/CamRotator.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

#include <limits>

namespace lamplight {

void CamRotator::describe(Describer<CamRotator>& d) {
  d.field("m_TurnSpeed", &CamRotator::m_TurnSpeed)
      .field("m_TurnSmoothing", &CamRotator::m_TurnSmoothing)
      .field("m_LookAngle", &CamRotator::m_LookAngle)
      .field("m_PivotEulers", &CamRotator::m_PivotEulers);
}

void CamRotator::HandleRotationMovement() {
  // denorm_min is the smallest positive float, so a zero time scale stops here while slow motion
  // still turns.
  if (engine().clock().timeScale() < std::numeric_limits<float>::denorm_min()) return;
  m_LookAngle += engine().input().axis("Mouse X") * m_TurnSpeed;
  const glm::vec3 current = transform().eulerAngles();
  m_TransformTargetRot = quatFromEuler({current.x, m_LookAngle, current.z});
  m_PivotTargetRot = quatFromEuler({current.x, m_PivotEulers.y, current.z});
  if (m_TurnSmoothing > 0.0f) {
    // The pull toward the pivot comes first and the yaw pull starts from its result: smoothing 5
    // with a 0.02 s step gives t = 0.1, a tenth of the way for each.
    const float t = m_TurnSmoothing * engine().clock().fixedDeltaTime();
    const glm::quat towardPivot = glm::slerp(transform().localRotation(), m_PivotTargetRot, t);
    transform().setLocalRotation(glm::slerp(towardPivot, m_TransformTargetRot, t));
  } else {
    // Both targets land in turn, so the yaw target alone remains.
    transform().setLocalRotation(m_PivotTargetRot);
    transform().setLocalRotation(m_TransformTargetRot);
  }
}

}  // namespace lamplight
