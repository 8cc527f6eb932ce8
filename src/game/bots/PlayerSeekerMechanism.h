#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class Animator;

// On each playable hider character: what happens when the seeker bot catches it
// (frozen, disappointed, game over one second later) and the stealth switch. The
// character's own object carries its rigidbody and the "Player" tag that the chase
// sensor and the level's areas look for; stealth retags it, which hides it from all
// of them, and moves detectObj out of the seeker cone's target layer.
class PlayerSeekerMechanism : public Component {
 public:
  Ref<Animator> Anim;
  Ref<Object> stealthObj;  // shown while stealth lasts
  Ref<Object> detectObj;   // what the seeker's cone looks for: layer "Player", or "Stealth"
  Ref<Object> Drone;       // this character's drone, for the drone power-up

  static void describe(Describer<PlayerSeekerMechanism>& d);

  void Captured();
  void MakeGameOver();
  void StealthMe();
  void UnStealthMe();
};

}  // namespace lamplight
