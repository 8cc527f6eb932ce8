#pragma once

#include "platform/core/Component.h"

namespace lamplight {

class Text;

// The contents of one catalog level, built under its object the first time the level
// is switched on, so a match builds the one level it plays and not the other nineteen.
// Put on each level's object by the LevelBuilder.
class LevelContent : public Component {
 public:
  int role = 0;
  int number = 1;
  Ref<Text> FindCounterText;  // handed to a seeker level's hider-bot manager

  void awake() override;
};

}  // namespace lamplight
