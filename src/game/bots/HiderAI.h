#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <array>

namespace lamplight {

class Animator;
class AudioSource;
class NavMeshAgent;

// One hider bot in the seeker role: runs to the hide point HiderBotManager hands it,
// stands or crouches there, flees to a fresh point when the player comes into its
// sensor (within its escape budget), can be frozen, and plays its caught pose when
// the player's view cone sees it.
//
// All movement comes from re-sending the agent's destination every physics step
// while canMove holds; entering a state only switches the agent and the animator.
// The player sensor is the trigger sphere on the bot's object or a child of it; it
// starts as the scene sets it and is switched on 10 seconds after the bot starts.
class HiderAI : public Component {
 public:
  enum class MoveFSM { idle = 0, sit = 1, move = 2, capture = 3 };
  friend constexpr std::array<EnumName<MoveFSM>, 4> enumNames(MoveFSM) {
    return {{{"idle", MoveFSM::idle}, {"sit", MoveFSM::sit}, {"move", MoveFSM::move}, {"capture", MoveFSM::capture}}};
  }

  Ref<Animator> Anim;  // replaced by the bot's own animator before the first frame
  MoveFSM moveFSM = MoveFSM::idle;
  bool canMove = false;
  bool isCaptured = false;
  bool OnTarget = false;  // standing on a hide point
  Ref<Transform> CurTarget;
  Ref<NavMeshAgent> myAgent;  // replaced by the bot's own agent before the first frame
  Ref<Object> MyMesh;         // the body the player's cone sees; moved to Default when caught
  Ref<Transform> Player;      // the player's seeker character, from EnablePlayerSensor
  Ref<AudioSource> audio;
  AudioClipRef footstepSound = "footstep";
  int PathChangeCount = 0;       // moves to a new point so far, forced ones included
  int TotalPathChangeAllow = 0;  // escapes from the player allowed
  bool Freezed = false;
  Ref<Object> Circle;
  Ref<Object> MagicCircle;
  Ref<Object> FreezeBlock;  // the ice shown while frozen

  static void describe(Describer<HiderAI>& d);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;

  void EnablePlayerSensor();
  void GetInteraction();
  void MoveStates();
  void ChangeState(MoveFSM state);
  void FindNewPoint();
  void StopMeOnPoint();
  void SitMeOnPoint();
  void Captured();
  void Step();
  void Freeze();
  void UnFreeze();

 private:
  void Idle();
  void Sit();
  void Move();
  void Capt();
  void setAgentEnabled(bool enabled);
  void setAnimBool(const char* name, bool value);
  void setSensor(bool on);
};

}  // namespace lamplight
