#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Keeps its object looking at a target, after everything has moved this frame.
class CameraTarget : public Component {
 public:
  Ref<Transform> m_TargetOffset;

  static void describe(Describer<CameraTarget>& d);

  void lateUpdate() override;
};

}  // namespace lamplight
