#pragma once

#include "platform/core/Component.h"

namespace lamplight {

class Image;
template <class T>
class Describer;

// The loading screen: fills its bar in a second, then opens the tutorial until it
// has been finished once, and the match after that.
class LoadingScene : public Component {
 public:
  Ref<Image> LoadingBar;  // its starting fill comes from the scene

  static void describe(Describer<LoadingScene>& d);

  void start() override;
  void LateStart();
};

}  // namespace lamplight
