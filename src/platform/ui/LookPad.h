#pragma once

#include "platform/scene_io/Describable.h"
#include "platform/ui/PointerControl.h"

#include <string>

namespace lamplight {

// A touch area for looking around: while a drag that began on it lasts, each frame
// writes the finger's movement in canvas units times `sensitivity` (right and up
// positive), 0 on a frame without movement; 0 again on release.
class LookPad : public PointerControl {
 public:
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  float sensitivity = 0.1f;

  void pointerDown(const PointerEvent&) override;
  void pointerMove(const PointerEvent& event) override;
  void pointerUp(const PointerEvent&) override { letGo(); }
  void onDisable() override { letGo(); }

  static void describe(Describer<LookPad>& d);

 private:
  void write(float x, float y);
  void letGo();
  bool dragging_ = false;
};

}  // namespace lamplight
