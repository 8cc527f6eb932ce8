/*
 * Turns the object toward m_TargetOffset in the late update, and leaves its rotation alone while
 * that reference is unset.
 */
#include "game/player/CameraTarget.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void CameraTarget::describe(Describer<CameraTarget>& d) { d.field("m_TargetOffset", &CameraTarget::m_TargetOffset); }

void CameraTarget::lateUpdate() {
  if (m_TargetOffset) transform().lookAt(*m_TargetOffset);
}

}  // namespace lamplight
