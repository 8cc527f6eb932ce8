#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <array>
#include <vector>

namespace lamplight {

class Animator;
class NavMeshAgent;

// The seeker bot of a hider level. Once the countdown ends it patrols its wandering
// points in a shuffled order (a new order after each full pass), chases the player
// while the player is inside its chase sensor, follows the level's trigger areas
// when they redirect it, and catches the player through the view cone on its light.
//
// The chase sensor is the trigger sphere on the seeker's object or a child of it.
// A patrol point's box collider is on only while that point is the target, so points
// passed on the way never divert the seeker.
class SeekerBotAI : public Component {
 public:
  enum class MoveFSM { idle = 0, move = 1, capture = 2 };
  friend constexpr std::array<EnumName<MoveFSM>, 3> enumNames(MoveFSM) {
    return {{{"idle", MoveFSM::idle}, {"move", MoveFSM::move}, {"capture", MoveFSM::capture}}};
  }

  Ref<Animator> Anim;  // replaced by the seeker's own animator before the first frame
  MoveFSM moveFSM = MoveFSM::idle;
  bool canMove = false;
  bool isCaptured = false;
  Ref<Transform> CurTarget;   // patrol point, area point or the player
  Ref<NavMeshAgent> myAgent;  // replaced by the seeker's own agent before the first frame
  Ref<Transform> Player;      // the player's hider character, from StartSeeking
  std::vector<Ref<Transform>> AvailableWanderingPoints;
  int count = 0;  // next patrol point of the current order
  static inline Ref<SeekerBotAI> Instance;
  Ref<Object> SeekerLight;  // light and view cone; on only while seeking unfrozen
  Ref<Object> FreezeBlock;

  static void describe(Describer<SeekerBotAI>& d);

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  void StartSeeking();
  void ShufflePoints();
  void FindNewPoint();
  void ChangePoint(Ref<Transform> newTarg);
  void GetInteraction();
  void MoveStates();
  void ChangeState(MoveFSM state);
  void Captured();
  void StopMeOnPoint();
  void Step();
  void FreezeMe();
  void UnFreezeMe();

  bool frozen() const { return Freezed; }

 private:
  void Idle();
  void Move();
  void Capt();
  void setAgentEnabled(bool enabled);
  void setAnimBool(const char* name, bool value);
  void setChaseSensor(bool on);

  bool Freezed = false;
};

}  // namespace lamplight
