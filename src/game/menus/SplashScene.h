#pragma once

#include "platform/core/Component.h"

namespace lamplight {

template <class T>
class Describer;

// The splash screen: shows for a second, then opens the main menu.
class SplashScene : public Component {
 public:
  static void describe(Describer<SplashScene>& d);

  void start() override;

 private:
  Sequence lateStart();
};

}  // namespace lamplight
