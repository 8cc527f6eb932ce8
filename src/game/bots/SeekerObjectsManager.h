#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// On each playable seeker character: the objects the match hands to the power-ups
// and switches on when seeking starts.
class SeekerObjectsManager : public Component {
 public:
  Ref<Object> DroneObj;
  Ref<Object> DroneCam;
  Ref<Object> SeekerLight;  // the character's lamp with its view cone
  static inline Ref<SeekerObjectsManager> Instance;

  static void describe(Describer<SeekerObjectsManager>& d);

  void awake() override { Instance = this; }
};

}  // namespace lamplight
