#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// The way back from a no-go area: walking in sends the seeker away to the divert
// point, hides the area, and 5 seconds later switches the detect areas back on and
// the area's object off. It fires once per activation; its collider and renderer
// stay off if it is activated again.
class RegainArea : public Component {
 public:
  Ref<Object> divertPoint;  // carries a box trigger, so the seeker moves on from there

  static void describe(Describer<RegainArea>& d);

  void onTriggerEnter(Collider& other) override;
  void Regain();
};

}  // namespace lamplight
