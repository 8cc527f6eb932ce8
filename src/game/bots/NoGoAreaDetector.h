#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// A no-go area of a hider level. Walking in sends the seeker straight at the player,
// shows the regain prompt, switches the detect areas off and swaps this area for its
// regain area; it fires once, as it switches itself off.
class NoGoAreaDetector : public Component {
 public:
  Ref<Object> RegainArea;

  static void describe(Describer<NoGoAreaDetector>& d);

  void onTriggerEnter(Collider& other) override;
};

}  // namespace lamplight
