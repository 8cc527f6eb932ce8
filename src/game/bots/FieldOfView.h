#pragma once

#include "game/bots/ViewCone.h"

namespace lamplight {

// The view cone of every seeker. Senses while its object is active (the seekers
// switch it with their light) and catches what it sees: the seeker bot's cone
// (isBot) catches the player; the player's cone catches hider bots, plays the
// player's victory pose and lets go of the movement axes. A caught body is moved to
// the Default layer, which no cone targets, so it is caught once.
class FieldOfView : public ViewCone {
 public:
  bool isBot = false;

  // Out of line: the view mesh's component type is complete only there.
  static void describe(Describer<FieldOfView>& d);

  void onEnable() override { beginSensing(); }

 protected:
  void targetSeen(Transform& target) override;
};

}  // namespace lamplight
