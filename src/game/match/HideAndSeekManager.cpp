/*
 * Runs the opening of a match, from the choice of role to the first moment of play. start() picks
 * the characters and the role and hands over to StateSeeker or StateHider, which dress the scene
 * for waiting and start a short sequence. That sequence leads into a counter method that books
 * itself again every second and, at zero, books StartSeeking or StartHiding. Both paths share
 * count and CounterText, so a match must take just one of them. Controls, level timer and map come
 * on only in the last step.
 */
#include "game/match/HideAndSeekManager.h"

#include "game/ads/AdsManager.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "game/bots/SeekerBotAI.h"
#include "game/bots/SeekerObjectsManager.h"
#include "game/match/GameManager.h"
#include "game/match/Role.h"
#include "game/match/Timer.h"
#include "game/player/FollowCameraRig.h"
#include "game/player/PlayerPointer.h"
#include "game/progress/Preferences.h"
#include "game/shell/TutorialSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/scene_io/Describe.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {

using namespace match;

namespace {

// The character for the saved index. An index the scene has no character for (a save
// from a build with more characters) plays character 0 rather than none.
Ref<Object> characterFor(const std::vector<Ref<Object>>& characters, int index) {
  // With three characters, index 2 is the last one used as saved; 3 or -1 falls through to
  // character 0.
  if (index >= 0 && static_cast<size_t>(index) < characters.size()) return characters[static_cast<size_t>(index)];
  // A scene with no characters gives an empty Ref and no warning, so role set-up tests the
  // character before reading its components.
  if (characters.empty()) return {};
  log::warn("no character {} in this scene; playing character 0", index);
  return characters.front();
}

// Anchors the camera's rig to the character; with the camera, the character or the rig missing,
// the anchor stays as it was.
void followWith(const Ref<Object>& camera, const Ref<Object>& character) {
  if (!camera || !character) return;
  if (auto* rig = camera->getComponentInChildren<FollowCameraRig>(true)) rig->setAnchor(character->transform());
}

}  // namespace

void HideAndSeekManager::describe(Describer<HideAndSeekManager>& d) {
  d.field("GameState", &HideAndSeekManager::GameState)
      .field("SeekerLightobj", &HideAndSeekManager::SeekerLightobj)
      .field("HidingWaitCam", &HideAndSeekManager::HidingWaitCam)
      .field("SeekingWaitCam", &HideAndSeekManager::SeekingWaitCam)
      .field("PlayerSeekerCam", &HideAndSeekManager::PlayerSeekerCam)
      .field("PlayerHiderCam", &HideAndSeekManager::PlayerHiderCam)
      .field("CounterObj", &HideAndSeekManager::CounterObj)
      .field("CounterText", &HideAndSeekManager::CounterText)
      .field("SeekObj", &HideAndSeekManager::SeekObj)
      .field("HideObj", &HideAndSeekManager::HideObj)
      .field("regainPrompt", &HideAndSeekManager::regainPrompt)
      .field("HidingWaitText", &HideAndSeekManager::HidingWaitText)
      .field("PlayerDetectArea", &HideAndSeekManager::PlayerDetectArea)
      .field("HiderPlayer", &HideAndSeekManager::HiderPlayer)
      .field("SeekerPlayer", &HideAndSeekManager::SeekerPlayer)
      .field("Drone", &HideAndSeekManager::Drone)
      .field("DroneCam", &HideAndSeekManager::DroneCam)
      .field("DroneImg", &HideAndSeekManager::DroneImg)
      .field("MapCam", &HideAndSeekManager::MapCam)
      .field("MapImg", &HideAndSeekManager::MapImg)
      .field("CountFillerImg", &HideAndSeekManager::CountFillerImg)
      .field("currentSeekPlayer", &HideAndSeekManager::currentSeekPlayer)
      .field("currentHiderPlayer", &HideAndSeekManager::currentHiderPlayer)
      .field("MapPointer", &HideAndSeekManager::MapPointer);
  // Methods are listed by name here, apart from the fields. The strings do not follow a rename in
  // C++, and the odd spelling of ShowRegainPropmt matches the method's own.
  d.operation("ShowMap", &HideAndSeekManager::ShowMap)
      .operation("HideMap", &HideAndSeekManager::HideMap)
      .operation("EnablePlayerDetectArea", &HideAndSeekManager::EnablePlayerDetectArea)
      .operation("DisablePlayerDetectArea", &HideAndSeekManager::DisablePlayerDetectArea)
      .operation("ShowRegainPropmt", &HideAndSeekManager::ShowRegainPropmt)
      .operation("Freeze", &HideAndSeekManager::Freeze)
      .operation("Stealth", &HideAndSeekManager::Stealth)
      .operation("StartDroneView", &HideAndSeekManager::StartDroneView);
}

// Set in awake because LevelMechanism::start already reads Instance.
void HideAndSeekManager::awake() { Instance = this; }

void HideAndSeekManager::start() {
  auto& prefs = Preferences::Instance();
  if (tutorialRunning()) {
    // A tutorial run sets up nothing else.
    TutorialSteps::Instance->StartTutorial();
    return;
  }
  // Both characters are looked up whatever the role, but only the one in play is switched on, by
  // StateSeeker or StateHider.
  currentSeekPlayer = characterFor(SeekerPlayer, prefs.CurrentPlayer());
  currentHiderPlayer = characterFor(HiderPlayer, prefs.CurrentPlayer());
  // Any other saved value leaves GameState as the scene set it, so one of the two paths below
  // still runs.
  if (prefs.GameState() == kHiderRole) GameState = state::Hider;
  else if (prefs.GameState() == kSeekerRole) GameState = state::Seeker;

  if (GameState == state::Seeker) {
    // count has to be set before the first showCount and before StateSeeker, whose counter only
    // ever lowers it.
    count = 10;
    showCount();
    StateSeeker();
  } else {
    count = 5;
    showCount();
    StateHider();
  }
}

// Needs currentSeekPlayer from start(). The seeker looks through HidingWaitCam until StartSeeking
// swaps it for PlayerSeekerCam.
void HideAndSeekManager::StateSeeker() {
  setActive(currentSeekPlayer, true);
  if (MapPointer) MapPointer->Target = currentSeekPlayer;
  AssignAllSeekerObjects();
  setActive(SeekObj, true);
  setActive(HidingWaitCam, true);
  setActive(PlayerSeekerCam, false);
  startSequence(Seeking());
}

// The hider's counterpart of StateSeeker: it anchors the follow camera here itself and also shows
// a waiting text, which StartHiding takes away.
void HideAndSeekManager::StateHider() {
  setActive(currentHiderPlayer, true);
  if (MapPointer) MapPointer->Target = currentHiderPlayer;
  AssignHiderObjects();
  setActive(HideObj, true);
  followWith(PlayerHiderCam, currentHiderPlayer);
  setActive(PlayerHiderCam, false);
  setActive(SeekingWaitCam, true);
  setActive(HidingWaitText, true);
  startSequence(Hiding());
}

void HideAndSeekManager::AssignAllSeekerObjects() {
  followWith(PlayerSeekerCam, currentSeekPlayer);
  if (!currentSeekPlayer) return;
  // A character without this component leaves Drone and SeekerLightobj as the scene set them.
  if (auto* objects = currentSeekPlayer->getComponent<SeekerObjectsManager>()) {
    Drone = objects->DroneObj;
    SeekerLightobj = objects->SeekerLight;
  }
}

// Fetches only the drone, since a hider has no lamp to switch on and StateHider deals with the
// camera.
void HideAndSeekManager::AssignHiderObjects() {
  if (!currentHiderPlayer) return;
  if (auto* mechanism = currentHiderPlayer->getComponent<PlayerSeekerMechanism>()) Drone = mechanism->Drone;
}

Sequence HideAndSeekManager::Seeking() {
  setActive(CounterObj, true);
  // Keeps the starting number on screen for its full second; without the wait, the counter would
  // replace 10 with 9 at once.
  co_await wait(1.0f);
  PlayerSeekerCounter();
}

Sequence HideAndSeekManager::Hiding() {
  setActive(CounterObj, true);
  co_await wait(1.0f);
  PlayerHiderCounter();
}

// One call per second. The first comes at 1 s and shows 9, the tenth shows 0 at 10 s, and the
// eleventh finds zero, shows GO and books StartSeeking for a second later.
void HideAndSeekManager::PlayerSeekerCounter() {
  if (count <= 0) {
    if (CounterText) CounterText->text = "GO";
    invoke(&HideAndSeekManager::StartSeeking, 1.0f);
    return;
  }
  // Lowered before it is shown, so 0 gets its own second before GO.
  --count;
  showCount();
  invoke(&HideAndSeekManager::PlayerSeekerCounter, 1.0f);
}

// Works like PlayerSeekerCounter from a count of 5: 4 at 1 s, 0 at 5 s, GO at 6 s, then
// StartHiding at 7 s.
void HideAndSeekManager::PlayerHiderCounter() {
  if (count <= 0) {
    if (CounterText) CounterText->text = "GO";
    invoke(&HideAndSeekManager::StartHiding, 1.0f);
    return;
  }
  --count;
  showCount();
  invoke(&HideAndSeekManager::PlayerHiderCounter, 1.0f);
}

// Ends the seeker's wait: swaps the cameras, then hands over controls, power-up panel and hider
// counter.
void HideAndSeekManager::StartSeeking() {
  setActive(CounterObj, false);
  setActive(HidingWaitCam, false);
  setActive(PlayerSeekerCam, true);
  GameManager* game = GameManager::Instance.get();
  if (game) game->ShowSeekerControls();
  if (game) game->EnableFeaturePanel();
  if (game) game->ShowFindCounter();
  // Started here and not at match start, so the countdown takes nothing from the level's time.
  if (Timer::Instance) Timer::Instance->StartTimer();
  // The lamp was found by AssignAllSeekerObjects and is lit only once the seeker plays.
  setActive(SeekerLightobj, true);
  ShowMap();
  if (AdsManager* ads = AdsManager::instance(engine())) ads->KestrelAnalytics_levelStart(Preferences::Instance().SeekerLevel());
}

// Ends the hider's wait. The seeker bot is let loose in the same call that gives the player
// controls, so neither side gets a head start.
void HideAndSeekManager::StartHiding() {
  setActive(CounterObj, false);
  if (SeekerBotAI::Instance) SeekerBotAI::Instance->StartSeeking();
  if (GameManager::Instance) GameManager::Instance->EnableFeaturePanel();
  if (GameManager::Instance) GameManager::Instance->ShowHiderControls();
  setActive(PlayerHiderCam, true);
  setActive(SeekingWaitCam, false);
  setActive(HidingWaitText, false);
  if (Timer::Instance) Timer::Instance->StartTimer();
  // Switches on whichever holder is set by now; LevelMechanism::start may have put the level's own
  // in place of the scene's.
  EnablePlayerDetectArea();
  ShowMap();
  engine().service<Analytics>().customEvent("level_start2", {{"level_index", Preferences::Instance().HiderLevel()}});
}

void HideAndSeekManager::ShowMap() {
  setActive(MapCam, true);
  setActive(MapImg, true);
}

void HideAndSeekManager::HideMap() {
  setActive(MapCam, false);
  setActive(MapImg, false);
}

void HideAndSeekManager::EnablePlayerDetectArea() { setActive(PlayerDetectArea, true); }

void HideAndSeekManager::DisablePlayerDetectArea() { setActive(PlayerDetectArea, false); }

// Each call books its own hiding and cancels none: shown at 0 s and again at 2 s, the prompt still
// goes at 3 s.
void HideAndSeekManager::ShowRegainPropmt() {
  setActive(regainPrompt, true);
  invoke(&HideAndSeekManager::disableregainPrompt, 3.0f);
}

void HideAndSeekManager::disableregainPrompt() { setActive(regainPrompt, false); }

// Only the display depends on CounterText; without it the count runs on unseen and play starts at
// the same time.
void HideAndSeekManager::showCount() {
  if (CounterText) CounterText->text = std::to_string(count);
}

}  // namespace lamplight
