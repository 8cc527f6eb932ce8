#pragma once

#include "game/autopilot/Steering.h"

namespace lamplight {

class Engine;

// What one role's pilot decides each frame it has the controls.
class PilotBrain {
 public:
  virtual ~PilotBrain() = default;
  // `self` is the character in play; the result is what the thumbs do.
  virtual Thumbs think(Engine& engine, Transform& self) = 0;
};

}  // namespace lamplight
