#pragma once

#include "platform/core/Component.h"

namespace lamplight {

template <class T>
class Describer;

// The character-selection stage: the character that steps on it waves, and the
// screen refreshes that character's status by the name of its body ("0" to "3").
class SelectionTrigger : public Component {
 public:
  static void describe(Describer<SelectionTrigger>& d);

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
