#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class LevelManager;
class Text;

// Builds every level of the catalog under its own object, switched off and named
// HiderLevel<n> and SeekerLevel<n>, and hands them to the LevelManager, so the
// gameplay scene lists no level itself. Each level carries its spawn point (a child
// "Spawn"); the LevelManager gets those of the saved role's levels.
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
