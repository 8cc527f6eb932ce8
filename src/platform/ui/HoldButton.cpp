#include "platform/ui/HoldButton.h"

#include "platform/core/Engine.h"

namespace lamplight {

void HoldButton::pointerDown(const PointerEvent&) {
  held_ = true;
  engine().input().setAxis(axis, 1.0f);
}

void HoldButton::letGo() {
  if (!held_) return;
  held_ = false;
  engine().input().setAxis(axis, 0.0f);
}

}  // namespace lamplight
