/*
 * Turns a drag into per-frame look axes. A press only arms the drag, moves write values while it
 * is armed, and release or switch-off zeroes them once.
 */
#include "platform/ui/LookPad.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void LookPad::pointerDown(const PointerEvent&) {
  // The jump to where the finger lands is not a look.
  dragging_ = true;
  write(0.0f, 0.0f);
}

void LookPad::pointerMove(const PointerEvent& event) {
  if (!dragging_) return;
  const float unit = event.unitScale > 0.0f ? event.unitScale : 1.0f;
  // Dividing by the unit scale makes the value independent of pixel density: 30 pixels at scale 3
  // and sensitivity 0.1 give 1. Y is negated because screen y runs down.
  write(event.delta.x / unit * sensitivity, -event.delta.y / unit * sensitivity);
}

void LookPad::letGo() {
  if (!dragging_) return;
  dragging_ = false;
  write(0.0f, 0.0f);
}

void LookPad::write(float x, float y) {
  Input& input = engine().input();
  input.setAxis(horizontalAxis, x);
  input.setAxis(verticalAxis, y);
}

void LookPad::describe(Describer<LookPad>& d) {
  d.field("horizontalAxis", &LookPad::horizontalAxis).field("verticalAxis", &LookPad::verticalAxis);
  d.field("sensitivity", &LookPad::sensitivity);
}

}  // namespace lamplight
