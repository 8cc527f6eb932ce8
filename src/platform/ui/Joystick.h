#pragma once

#include "platform/scene_io/Describable.h"
#include "platform/ui/PointerControl.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>

namespace lamplight {

// An on-screen stick. A press on its rectangle grabs it; the offset of the finger
// from the rectangle's centre, up to `radius`, gives both axes in -1..1 (up and right
// positive) and moves `knob` (a child of the stick) by the same offset. On release,
// or when it is switched off, the knob goes back to where it rested and both axes
// read 0.
class Joystick : public PointerControl {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0.0f;  // canvas units; 0 uses half the rectangle's smaller side
  Ref<RectTransform> knob;

  glm::vec2 value() const { return value_; }

  void onDisable() override { letGo(); }
  void pointerDown(const PointerEvent& event) override { follow(event); }
  void pointerMove(const PointerEvent& event) override { follow(event); }
  void pointerUp(const PointerEvent&) override { letGo(); }

  static void describe(Describer<Joystick>& d);

 private:
  void follow(const PointerEvent& event);
  void letGo();
  void write(glm::vec2 value);

  glm::vec2 value_{0.0f};
  glm::vec2 knobRest_{0.0f};
  bool held_ = false;
};

}  // namespace lamplight
