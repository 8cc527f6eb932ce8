#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>

namespace lamplight {

// The root of a screen's widgets. Laid out at a 1280x720 reference size, scaled by
// the smaller of the window's two ratios to it, so the whole reference area always
// fits and the spare length goes to the longer side. Canvases draw by ascending
// `sortOrder` (then in the order they were switched on); inside one, objects draw in
// hierarchy order, later siblings on top. A canvas under another canvas is laid out
// as a plain widget.
class Canvas final : public Component {
 public:
  static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

  int sortOrder = 0;

  // Canvas units to window pixels for a window of that drawable size.
  static float scaleFor(glm::vec2 screenSize);

  void onEnable() override;
  void onDisable() override;

  static void describe(Describer<Canvas>& d);
};

}  // namespace lamplight
