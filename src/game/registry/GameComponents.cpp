/*
 * Fills the type registry by calling the registration function of one library after another, the
 * platform's first and then the game's. The functions return nothing, so a failure is not seen
 * here. Each library lists its own types, as the shell's does for SoundManager; a new type in a
 * library already called needs no change here, but a new library needs its own call.
 */
#include "game/registry/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/bots/BotsComponents.h"
#include "game/characters/Characters.h"
#include "game/demo/DemoComponents.h"
#include "game/feel/FeelComponents.h"
#include "game/levels/LevelsComponents.h"
#include "game/match/MatchComponents.h"
#include "game/menus/MenusComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/shell/ShellComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace lamplight {

void registerAllComponents() {
  registerPhysicsComponents();
  registerNavComponents();
  registerRenderComponents();
  registerAnimComponents();
  registerAudioComponents();
  registerUiComponents();
  registerPlayerComponents();
  registerMatchComponents();
  registerBotsComponents();
  registerLevelsComponents();
  registerFeelComponents();
  registerShellComponents();
  registerMenusComponents();
  registerDemoComponents();
  // Not components, but named by them: the looks and controller of the characters.
  registerCharacters();
  registerAdsComponents();
}

}  // namespace lamplight
