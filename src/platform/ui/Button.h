#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"
#include "platform/ui/PointerControl.h"

#include <optional>
#include <string>
#include <vector>

namespace lamplight {

// One action of a button: a named operation of the first component on `target`
// that has it, with `argument` when one is given.
struct ButtonCall {
  Ref<Object> target;
  std::string operation;
  std::optional<int> argument;

  static void describe(Describer<ButtonCall>& d);
};

// Tints of the image on the button's object, by state.
struct ButtonColors {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 1.0f};

  static void describe(Describer<ButtonColors>& d);
};

// Clicks when a press on it is released over it. An unusable button (inactive,
// switched off, or not interactable) takes no presses: the pointer passes through it
// to whatever lies below.
class Button : public PointerControl {
 public:
  bool interactable = true;
  std::vector<ButtonCall> onClick;
  ButtonColors colors;

  bool usable() const override { return PointerControl::usable() && interactable; }
  bool pressed() const { return pressed_; }
  Color tint() const;

  // Runs every onClick action in order, as a finished tap does.
  void click();

  void pointerDown(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;
  void onDisable() override { pressed_ = false; }

  static void describe(Describer<Button>& d);

 private:
  bool pressed_ = false;
};

}  // namespace lamplight
