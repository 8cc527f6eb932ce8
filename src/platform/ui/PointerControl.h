#pragma once

#include "platform/core/Component.h"
#include "platform/render/Painter.h"

#include <glm/vec2.hpp>

namespace lamplight {

// What a control hears of its finger, in window pixels (y down).
struct PointerEvent {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the last frame
  Rect rect;              // the control's own rectangle on screen now
  float unitScale = 1.0f; // canvas units to pixels
  bool over = false;      // on release: still over this control, nothing usable above it
};

// A widget that takes fingers: buttons and the on-screen controls. A press goes to
// the topmost usable control under it, which then belongs to that finger: it hears
// every frame of that finger's drag and its release, wherever it goes, and no other
// finger's press until then. A control switched off mid-drag hears
// nothing more and resets itself in onDisable.
class PointerControl : public Component {
 public:
  virtual bool usable() const { return isActiveAndEnabled(); }

  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerMove(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
};

}  // namespace lamplight
