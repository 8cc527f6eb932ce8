/*
 * Holds a virtual axis at 1 while pressed. Release and switch-off share one path, where the held
 * flag lets only the first write 0.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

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

void HoldButton::describe(Describer<HoldButton>& d) {
  d.field("axis", &HoldButton::axis);
}

}  // namespace lamplight
