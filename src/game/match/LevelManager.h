#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

// Every level of both roles lives in the gameplay scene, switched off; this switches
// on the one the saved progress names and, if asked, puts the player on its spawn.
class LevelManager : public Component {
 public:
  std::vector<Ref<Object>> HiderLevels;   // level n at position n - 1
  std::vector<Ref<Object>> SeekerLevels;  // level n at position n - 1
  Ref<Object> Player;
  bool respawnPlayer = false;
  std::vector<Ref<Object>> playerSpawns;  // per level number, shared by both roles
  bool testLevel = false;                 // play testLevelNum instead of the saved level
  int testLevelNum = 1;

  static void describe(Describer<LevelManager>& d);

  void start() override;

  int curLevel() const { return curLevel_; }
  // The number of levels of a saved role; 0 for any other value.
  int levelCount(int role) const;

 private:
  int curLevel_ = 0;
};

}  // namespace lamplight
