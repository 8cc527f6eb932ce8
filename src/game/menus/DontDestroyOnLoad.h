#pragma once

#include "platform/core/Component.h"

namespace lamplight {

template <class T>
class Describer;

// Keeps its object for the whole run. The flag is the class's, not the object's:
// the first object carrying this anywhere survives, and every later one, whatever
// object it is, is destroyed.
class DontDestroyOnLoad : public Component {
 public:
  static inline bool created = false;

  static void describe(Describer<DontDestroyOnLoad>& d);

  void awake() override;
};

}  // namespace lamplight
