#pragma once

#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace lamplight {

template <class T>
class Describer;

// Digit keys that set the time scale, for watching a match slowly while testing.
class KeyPressPaused : public Component {
 public:
  Key motionSlow0 = Key::Alpha7;   // stops time
  Key motionSlow1 = Key::Alpha8;   // 0.05
  Key motionMedium = Key::Alpha9;  // 0.3
  Key motionFast = Key::Alpha0;    // normal speed

  static void describe(Describer<KeyPressPaused>& d);

  void update() override;
};

}  // namespace lamplight
