#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class Camera;

// Narrows or widens its camera's field of view with the axis "Mouse ScrollWheel"
// (the desktop's wheel), never past its limits.
class CameraZoom : public Component {
 public:
  static void describe(Describer<CameraZoom>& d);

  void start() override;
  void update() override;

 private:
  Ref<Camera> targetCamera;
  float zoomMax = 60.0f;
  float zoomMin = 20.0f;
  float sensitivity = 10.0f;  // degrees of field of view per unit of the axis
};

}  // namespace lamplight
