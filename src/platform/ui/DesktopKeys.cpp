/*
 * Turns held keyboard keys into axis values on Input. apply() reads the keys and drive() writes
 * each axis, with one flag per axis recording whether the keys currently hold it.
 */
#include "platform/ui/DesktopKeys.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Ui.h"

namespace lamplight {

void DesktopKeys::onEnable() { engine().service<Ui>().add(*this); }

void DesktopKeys::onDisable() {
  if (Ui* ui = engine().findService<Ui>()) ui->remove(*this);
  // Axes still held by keys go back to 0; otherwise they would keep their last value after
  // switching off.
  Input& input = engine().input();
  for (auto [axis, driving] : {std::pair{&horizontalAxis, &horizontal_}, {&verticalAxis, &vertical_},
                              {&sprintAxis, &sprint_}, {&crouchAxis, &crouch_}})
    drive(input, *axis, false, 0.0f, *driving);
}

void DesktopKeys::apply(Input& input) {
  const bool left = input.key(Key::A) || input.key(Key::LeftArrow);
  const bool right = input.key(Key::D) || input.key(Key::RightArrow);
  const bool down = input.key(Key::S) || input.key(Key::DownArrow);
  const bool up = input.key(Key::W) || input.key(Key::UpArrow);
  // Left alone gives -1 and right alone gives 1. Both together give 0 but still count as held.
  drive(input, horizontalAxis, left || right, float(right) - float(left), horizontal_);
  drive(input, verticalAxis, up || down, float(up) - float(down), vertical_);
  drive(input, sprintAxis, input.key(Key::LeftShift) || input.key(Key::RightShift), 1.0f, sprint_);
  drive(input, crouchAxis, input.key(Key::C), 1.0f, crouch_);
}

// Zero is written once, on release. After that the axis is left alone, so idle keys do not
// overwrite a value set by something else.
void DesktopKeys::drive(Input& input, const std::string& axis, bool anyHeld, float value, bool& driving) {
  if (anyHeld) {
    input.setAxis(axis, value);
    driving = true;
  } else if (driving) {
    input.setAxis(axis, 0.0f);
    driving = false;
  }
}

void DesktopKeys::describe(Describer<DesktopKeys>& d) {
  d.field("horizontalAxis", &DesktopKeys::horizontalAxis).field("verticalAxis", &DesktopKeys::verticalAxis);
  d.field("sprintAxis", &DesktopKeys::sprintAxis).field("crouchAxis", &DesktopKeys::crouchAxis);
}

}  // namespace lamplight
