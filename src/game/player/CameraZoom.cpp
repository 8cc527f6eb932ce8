/*
 * Finds the camera on its own object once at start, then shifts that camera's field of view each
 * update by the wheel axis.
 */
#include "game/player/CameraZoom.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

namespace lamplight {

void CameraZoom::describe(Describer<CameraZoom>& d) {
  d.field("zoomMax", &CameraZoom::zoomMax).field("zoomMin", &CameraZoom::zoomMin).field("sensitivity", &CameraZoom::sensitivity);
}

void CameraZoom::start() { targetCamera = getComponent<Camera>(); }

void CameraZoom::update() {
  if (!targetCamera) return;
  const float wheel = engine().input().axis("Mouse ScrollWheel");
  // Subtracting makes a positive wheel value zoom in: at 60 degrees, 0.1 on the axis with
  // sensitivity 10 gives 59. std::clamp needs zoomMin to be no greater than zoomMax.
  targetCamera->fieldOfView = std::clamp(targetCamera->fieldOfView - wheel * sensitivity, zoomMin, zoomMax);
}

}  // namespace lamplight
