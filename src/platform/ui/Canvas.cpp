/*
 * Registers enabled canvases with the Ui service and computes their scale: a 1920x1080 window
 * gives 1.5.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace lamplight {

float Canvas::scaleFor(glm::vec2 screenSize) {
  const float k = std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
  // A window with no width or height gives 1, so the scale is never zero.
  return k > 0.0f ? k : 1.0f;
}

void Canvas::onEnable() { engine().service<Ui>().add(*this); }

void Canvas::onDisable() {
  if (Ui* ui = engine().findService<Ui>()) ui->remove(*this);
}

void Canvas::describe(Describer<Canvas>& d) {
  d.field("sortOrder", &Canvas::sortOrder);
}

}  // namespace lamplight
