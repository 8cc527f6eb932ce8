#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>

namespace lamplight {

struct Rect;

// Where a widget sits inside its parent's rectangle, in canvas units with y up:
// the anchors pick a box of the parent (0,0 its lower left, 1,1 its upper right),
// `sizeDelta` grows that box, and `anchoredPosition` moves the widget's pivot from
// the anchors' pivot point. The object's local scale (x, y) scales the widget and
// its children about the pivot; its local z rotation turns what it draws.
// An object under a canvas without one of these fills its parent's rectangle.
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  // Where it lies on screen now, in window pixels from the top-left, y down; empty
  // when it is not under an active canvas.
  Rect screenRect() const;

  static void describe(Describer<RectTransform>& d);
};

}  // namespace lamplight
