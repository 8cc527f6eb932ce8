#pragma once

#include "platform/core/Component.h"
#include "platform/render/Painter.h"

#include <glm/vec2.hpp>

namespace lamplight {

// What a control hears of the pointer, in window pixels (y down).
struct PointerEvent {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the last frame
  Rect rect;              // the control's own rectangle on screen now
  float unitScale = 1.0f; // canvas units to pixels
  bool over = false;      // on release: still over this control, nothing usable above it
};

// A widget that takes the pointer: buttons and the on-screen controls. A press goes
// to the topmost usable control under it, which then hears every frame of the drag
// and the release, wherever the pointer goes. A control switched off mid-drag hears
// nothing more and resets itself in onDisable.
class PointerControl : public Component {
 public:
  virtual bool usable() const { return isActiveAndEnabled(); }

  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerMove(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
};

}  // namespace lamplight
