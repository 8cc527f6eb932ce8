/*
 * Enters the twelve menu components in the global type registry, each under a text name spelled
 * exactly like its class. A new menu component needs its header included above and an entry in the
 * function below.
 */
#include "game/menus/MenusComponents.h"

#include "game/menus/CharacterSelection.h"
#include "game/menus/DontDestroyOnLoad.h"
#include "game/menus/KeyPressPaused.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Lines.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/MissionUI.h"
#include "game/menus/ModeSelection.h"
#include "game/menus/SelectionTrigger.h"
#include "game/menus/SplashScene.h"
#include "game/menus/TutorialManager.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerMenusComponents() {
  auto& registry = TypeRegistry::global();
  // The compiler checks the type but not the string, so a misspelled name still builds. When a
  // class is renamed, the string does not follow by itself, and whatever looks the type up by its
  // old name depends on it staying.
  registry.add<SplashScene>("SplashScene");
  registry.add<LoadingScene>("LoadingScene");
  registry.add<MainMenuUI>("MainMenuUI");
  registry.add<DontDestroyOnLoad>("DontDestroyOnLoad");
  registry.add<KeyPressPaused>("KeyPressPaused");
  registry.add<Lines>("Lines");
  registry.add<ModeSelection>("ModeSelection");
  registry.add<LevelSelection>("LevelSelection");
  registry.add<CharacterSelection>("CharacterSelection");
  registry.add<SelectionTrigger>("SelectionTrigger");
  registry.add<TutorialManager>("TutorialManager");
  registry.add<MissionUI>("MissionUI");
}

}  // namespace lamplight
