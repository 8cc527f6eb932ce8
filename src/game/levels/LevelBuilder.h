#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class LevelManager;
class Text;

// Puts one switched-off object per catalog level under its own object, named
// HiderLevel<n> and SeekerLevel<n>, each with its spawn point (a child "Spawn") and a
// LevelContent that builds the rest when the level is first switched on, and hands
// them to the LevelManager: so the gameplay scene lists no level itself. The
// LevelManager gets the spawns of the saved role's levels.
//
// Runs in awake, so the lists are filled before the LevelManager's start.
class LevelBuilder : public Component {
 public:
  Ref<LevelManager> levelManager;
  Ref<Text> FindCounterText;  // the seeker levels' found counter, on the scene's interface

  static void describe(Describer<LevelBuilder>& d);

  void awake() override;
};

}  // namespace lamplight
