#pragma once

#include "platform/core/Component.h"

namespace lamplight {

template <class T>
class Describer;

// Marks a decorative line of the main menu; the menu moves it.
class Lines : public Component {
 public:
  static void describe(Describer<Lines>& d);
};

}  // namespace lamplight
