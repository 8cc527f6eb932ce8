// The power-ups' effects and timers, which HideAndSeekManager runs for the panel.
#include "game/bots/HiderBotManager.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "game/bots/SeekerBotAI.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/PowerUpId.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetTweens.h"

namespace lamplight {

using namespace match;

namespace {

constexpr float kFreezeSeconds = 25.0f;
constexpr float kStealthSeconds = 15.0f;
constexpr float kDroneSeconds = 25.0f;

// The drone rises from the character's back, then the camera climbs high enough to
// take in a whole level.
constexpr float kDroneRiseY = 4.0f;
constexpr float kDroneRiseSeconds = 2.0f;
constexpr float kDroneRestY = 0.291f;
constexpr float kDroneCamTopY = 65.0f;
constexpr float kDroneCamClimbSeconds = 1.0f;
constexpr float kDroneCamRestY = 15.0f;
constexpr float kSnapBackSeconds = 0.1f;

// Read afresh on each call, so a power-up's start and its end each act on the role saved at that
// moment.
int savedRole() { return Preferences::Instance().GameState(); }

}  // namespace

// The gate in front of each power-up. No game manager, a finished match or a captured hider
// refuses before canBuy is asked. Freeze, Stealth and StartDroneView dereference
// GameManager::Instance without a check of their own once this returns false, so the null test
// must stay here and come first.
bool HideAndSeekManager::purchaseRefused(int id) const {
  GameManager* game = GameManager::Instance.get();
  if (!game || game->isOver || game->isCompleted) return true;
  // Caught, the player waits for the game-over panel; nothing may undo the catch.
  if (savedRole() == kHiderRole && SeekerBotAI::Instance && SeekerBotAI::Instance->isCaptured) return true;
  return !game->canBuy(id);
}

// Empties the bar from full to 0 over `seconds`, and the end of that tween is what calls `end`; no
// separate timer runs. With hideBarFirst the bar's holder goes dark before `end` runs, otherwise
// after it. The bar's parent is what gets switched, so a bar without a parent simply stays as it
// is.
void HideAndSeekManager::runTimeBar(float seconds, void (HideAndSeekManager::*end)(), bool hideBarFirst) {
  if (!CountFillerImg) {
    // No bar in this scene: the power-up still ends on time.
    invoke(end, seconds);
    return;
  }
  Image& bar = *CountFillerImg;
  Object* holder = bar.object().parent();
  bar.fillAmount = 1.0f;
  if (holder) holder->setActive(true);
  // The callback fires many seconds later, when the manager or the holder may be gone. It
  // therefore holds Refs and tests them: a lost manager skips `end`, but the holder is still
  // hidden.
  Ref<HideAndSeekManager> self(this);
  Ref<Object> holderRef(holder);
  tweenFill(bar, 0.0f, seconds).onComplete([self, holderRef, end, hideBarFirst] {
    if (hideBarFirst) setActive(holderRef, false);
    if (self) (self.get()->*end)();
    if (!hideBarFirst) setActive(holderRef, false);
  });
}

void HideAndSeekManager::StartFreezeCountFiller() {
  runTimeBar(kFreezeSeconds, &HideAndSeekManager::UnFreeze, true);
}

void HideAndSeekManager::StartStealthCountFiller() {
  runTimeBar(kStealthSeconds, &HideAndSeekManager::UnStealth, true);
}

void HideAndSeekManager::StartDroneCountFiller() {
  runTimeBar(kDroneSeconds, &HideAndSeekManager::StopDroneView, false);
}

// The saved role picks who stops: a hider freezes the seeker bot, otherwise the hider bots are
// frozen. The effect is applied before the panel closes, and the bar started here leads to
// UnFreeze 25 seconds later.
void HideAndSeekManager::Freeze() {
  if (purchaseRefused(kFreeze)) return;
  GameManager& game = *GameManager::Instance;
  if (savedRole() == kHiderRole) {
    log::line("Freeze: the seeker stands still");
    if (SeekerBotAI::Instance) SeekerBotAI::Instance->FreezeMe();
  } else {
    log::line("Freeze: the hiders stand still");
    if (HiderBotManager::Instance) HiderBotManager::Instance->FreezeBots();
  }
  game.CloseFeaturePanel();
  StartFreezeCountFiller();
  game.SpendOnBonus(kFreeze);
}

void HideAndSeekManager::UnFreeze() {
  if (savedRole() == kHiderRole) {
    log::line("Freeze over: the seeker moves again");
    if (SeekerBotAI::Instance) SeekerBotAI::Instance->UnFreezeMe();
  } else if (savedRole() == kSeekerRole) {
    log::line("Freeze over: the hiders move again");
    if (HiderBotManager::Instance) HiderBotManager::Instance->UnfreezeBots();
  }
}

void HideAndSeekManager::Stealth() {
  if (purchaseRefused(kStealth)) return;
  GameManager& game = *GameManager::Instance;
  log::line("Stealth: the seeker loses sight of the player");
  if (currentHiderPlayer)
    if (auto* mechanism = currentHiderPlayer->getComponent<PlayerSeekerMechanism>()) mechanism->StealthMe();
  game.CloseFeaturePanel();
  StartStealthCountFiller();
  game.SpendOnBonus(kStealth);
}

// Called when the 15-second bar runs out. It acts only while the saved role is still the hider's,
// and a player object that has gone by then is skipped.
void HideAndSeekManager::UnStealth() {
  if (savedRole() != kHiderRole) return;
  log::line("Stealth over");
  if (currentHiderPlayer)
    if (auto* mechanism = currentHiderPlayer->getComponent<PlayerSeekerMechanism>()) mechanism->UnStealthMe();
}

// Runs in stages chained by tween callbacks: the drone rises for 2 seconds, the view switches to
// the drone camera, the camera climbs for 1 second, and only then does the 25-second bar start.
// StopDroneView thus comes about 28 seconds after the press, and the rise and climb take nothing
// off the viewing time.
void HideAndSeekManager::StartDroneView() {
  if (purchaseRefused(kDrone)) return;
  GameManager& game = *GameManager::Instance;
  game.CloseFeaturePanel();
  // Spent before the take-off, unlike the other two power-ups, because the rest of the work
  // happens in later callbacks.
  game.SpendOnBonus(kDrone);
  log::line("Drone view: the drone takes off");
  if (!Drone) {
    // A character without a drone still gets its view, straight away.
    HideMap();
    setActive(DroneCam, true);
    setActive(DroneImg, true);
    game.ShowDroneControls();
    StartDroneCountFiller();
    return;
  }
  Drone->setActive(true);
  auto& tweens = engine().service<Tweens>();
  Ref<HideAndSeekManager> self(this);
  Ref<Object> drone = Drone;
  tweens.moveLocalY(Drone->transform(), kDroneRiseY, kDroneRiseSeconds).onComplete([self, drone] {
    if (!self) return;
    HideAndSeekManager& manager = *self;
    auto& tweens = manager.engine().service<Tweens>();
    if (drone) {
      drone->setActive(false);
      // The hidden drone goes back down to its rest height, so that the next use rises from there
      // again.
      tweens.moveLocalY(drone->transform(), kDroneRestY, kSnapBackSeconds);
    }
    setActive(manager.DroneCam, true);
    setActive(manager.DroneImg, true);
    manager.HideMap();
    // The drone's own joystick flies the camera while it is up.
    if (GameManager::Instance) GameManager::Instance->ShowDroneControls();
    log::line("Drone view: camera on");
    // Without a camera there is no climb whose end could start the bar, so it starts here;
    // otherwise nothing would ever call StopDroneView.
    if (!manager.DroneCam) {
      manager.StartDroneCountFiller();
      return;
    }
    tweens.moveLocalY(manager.DroneCam->transform(), kDroneCamTopY, kDroneCamClimbSeconds).onComplete([self] {
      if (self) self->StartDroneCountFiller();
    });
  });
}

void HideAndSeekManager::StopDroneView() {
  setActive(DroneImg, false);
  setActive(DroneCam, false);
  ShowMap();
  if (GameManager::Instance) GameManager::Instance->HideDroneControls();
  log::line("Drone view over: the mini-map is back");
  // The camera is already off when it drops back to 15, so the drop is not seen and the next climb
  // to 65 starts from the same height.
  if (DroneCam) engine().service<Tweens>().moveLocalY(DroneCam->transform(), kDroneCamRestY, kSnapBackSeconds);
}

}  // namespace lamplight
