#include "game/levels/LevelBuilder.h"

#include "game/bots/HiderBotManager.h"
#include "game/levels/LevelCatalog.h"
#include "game/match/LevelManager.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Text.h"

namespace lamplight {

using namespace match;

void LevelBuilder::describe(Describer<LevelBuilder>& d) {
  d.field("levelManager", &LevelBuilder::levelManager).field("FindCounterText", &LevelBuilder::FindCounterText);
}

void LevelBuilder::awake() {
  if (!levelManager) levelManager = engine().findObjectOfType<LevelManager>(true);
  auto& catalog = engine().service<LevelCatalog>();
  if (!catalog.error().empty()) {
    log::error("{}", catalog.error());
    return;
  }
  auto& scenes = engine().service<SceneManager>();
  const int playedRole = Preferences::Instance().GameState();
  for (int role : {kHiderRole, kSeekerRole}) {
    const std::string prefix = role == kHiderRole ? "HiderLevel" : "SeekerLevel";
    for (int n = 1; n <= catalog.count(role); ++n) {
      // Level templates are switched off at their root, so nothing of them wakes here.
      Object* level = scenes.instantiate(catalog.level(role, n)->source, &object());
      if (!level) continue;
      level->setName(prefix + std::to_string(n));
      if (role == kSeekerRole)
        if (auto* hiders = level->getComponentInChildren<HiderBotManager>(true)) hiders->CountText = FindCounterText;
      if (!levelManager) continue;
      (role == kHiderRole ? levelManager->HiderLevels : levelManager->SeekerLevels).emplace_back(level);
      if (role == playedRole) levelManager->playerSpawns.emplace_back(level->find("Spawn"));
    }
  }
}

}  // namespace lamplight
