#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <array>
#include <vector>

namespace lamplight {

class Image;
class PlayerPointer;
class Text;

// Opens every match: reads the saved role and character, switches the character on,
// points the cameras at it, counts down (10 for a seeker, 5 for a hider) and then
// starts the playing phase. It does not decide how a match ends.
//
// Timeline at normal time scale, from match start: the seeker sees "10" at once, one
// number a second down to "0" at 10 s, "GO" at 11 s and plays from 12 s; the hider
// sees "5", "0" at 5 s, "GO" at 6 s and plays from 7 s. Every wait counts game time,
// so a pause holds the count.
class HideAndSeekManager : public Component {
 public:
  enum class state { Hider = 0, Seeker = 1 };
  friend constexpr std::array<EnumName<state>, 2> enumNames(state) {
    return {{{"Hider", state::Hider}, {"Seeker", state::Seeker}}};
  }

  static inline Ref<HideAndSeekManager> Instance;
  state GameState = state::Hider;  // set at match start from the saved role
  Ref<Object> SeekerLightobj;      // the seeker character's lamp; set at role set-up
  Ref<Object> HidingWaitCam;       // what a seeker sees during the countdown
  Ref<Object> SeekingWaitCam;      // what a hider sees during the countdown
  Ref<Object> PlayerSeekerCam;     // follow camera rig of the seeker
  Ref<Object> PlayerHiderCam;      // follow camera rig of the hider
  Ref<Object> CounterObj;
  Ref<Text> CounterText;
  Ref<Object> SeekObj;  // switched on only in the seeker role
  Ref<Object> HideObj;  // switched on only in the hider role
  Ref<Object> regainPrompt;
  Ref<Object> HidingWaitText;
  Ref<Object> PlayerDetectArea;
  std::vector<Ref<Object>> HiderPlayer;   // hider character per character index
  std::vector<Ref<Object>> SeekerPlayer;  // seeker character per character index
  Ref<Object> Drone;  // the drone of the character in play; set at role set-up
  Ref<Object> DroneCam;
  Ref<Object> DroneImg;
  Ref<Object> MapCam;
  Ref<Object> MapImg;
  Ref<Image> CountFillerImg;  // the time bar of a running power-up
  Ref<Object> currentSeekPlayer;   // SeekerPlayer[CurrentPlayer], chosen in either role
  Ref<Object> currentHiderPlayer;  // HiderPlayer[CurrentPlayer], chosen in either role
  Ref<PlayerPointer> MapPointer;   // the mini-map's arrow, pointed at the character in play

  static void describe(Describer<HideAndSeekManager>& d);

  void awake() override;
  void start() override;

  void StateSeeker();
  void StateHider();
  void AssignAllSeekerObjects();
  void AssignHiderObjects();
  Sequence Seeking();
  Sequence Hiding();
  void PlayerSeekerCounter();
  void PlayerHiderCounter();
  void StartSeeking();
  void StartHiding();
  void ShowMap();
  void HideMap();
  void EnablePlayerDetectArea();
  void DisablePlayerDetectArea();
  // Shows the prompt for 3 seconds; showing it again does not extend that.
  void ShowRegainPropmt();
  void disableregainPrompt();

  // Power-ups, bought from the panel's buttons. Each refuses, charging nothing, once
  // the match is decided or the player caught, outside the roles it serves, or when
  // the balance falls short. Their timers count game time.
  void Freeze();
  void UnFreeze();
  void Stealth();
  void UnStealth();
  void StartDroneView();
  void StopDroneView();
  // Each runs the shared time bar for its own power-up and ends that power-up; two
  // running at once keep two animations on the one bar.
  void StartFreezeCountFiller();
  void StartStealthCountFiller();
  void StartDroneCountFiller();

  int countdown() const { return count; }

 private:
  void showCount();
  bool purchaseRefused(int id) const;
  void runTimeBar(float seconds, void (HideAndSeekManager::*end)(), bool hideBarFirst);

  int count = 10;
};

}  // namespace lamplight
