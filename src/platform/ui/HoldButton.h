#pragma once

#include "platform/scene_io/Describable.h"
#include "platform/ui/PointerControl.h"

#include <string>

namespace lamplight {

// Writes 1 to `axis` from the press until the release (wherever the finger goes
// meanwhile), and 0 on release or when it is switched off while held.
class HoldButton : public PointerControl {
 public:
  std::string axis = "sprint";

  bool held() const { return held_; }

  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent&) override { letGo(); }
  void onDisable() override { letGo(); }

  static void describe(Describer<HoldButton>& d);

 private:
  void letGo();
  bool held_ = false;
};

}  // namespace lamplight
