#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// The tuning of one level, on the level's own object: it applies when the level is
// switched on, so the values in force are always those of the level being played.
class LevelMechanism : public Component {
 public:
  float TimeInSeconds = 120.0f;
  int NoOfTimeHiderChangePos = 0;  // seeker role: moves allowed to each hider bot
  int NoOfHidertoWin = 0;          // seeker role: hiders to find
  // Hider role: the holder of this level's player detect areas. Every hider level has
  // its own, while the match controller switches one holder; the level in play hands
  // its own over. Left empty, the controller keeps the one the scene gave it.
  Ref<Object> PlayerDetectArea;

  static void describe(Describer<LevelMechanism>& d);

  void start() override;
};

}  // namespace lamplight
