#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>

namespace lamplight {

class Input;

// The keyboard standing in for the on-screen controls: WASD or the arrows drive the
// movement axes, either Shift the sprint axis, C the crouch axis. A key writes its
// axis only while held and puts it back to 0 when the last of its keys goes up, so
// it never overrides what a joystick or a button writes meanwhile. (Escape, the
// phone's back key, needs no mapping: the game reads it as a key.)
class DesktopKeys : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string sprintAxis = "sprint";
  std::string crouchAxis = "crouch";

  // Run by the ui service every frame, with the on-screen controls.
  void apply(Input& input);

  void onEnable() override;
  void onDisable() override;

  static void describe(Describer<DesktopKeys>& d);

 private:
  // `driving` remembers whether the keys wrote the axis last frame.
  static void drive(Input& input, const std::string& axis, bool anyHeld, float value, bool& driving);

  bool horizontal_ = false, vertical_ = false, sprint_ = false, crouch_ = false;
};

}  // namespace lamplight
