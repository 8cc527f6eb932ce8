/*
 * Turns the level catalog into switched-off scene objects, once, in awake. For each role and
 * number it creates a level object with a LevelContent and a Spawn child, then appends them to the
 * level manager's lists in catalog order. When the catalog carries an error, that is logged and
 * nothing is built.
 */
#include "game/levels/LevelBuilder.h"

#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelContent.h"
#include "game/match/LevelManager.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene_io/Describe.h"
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
  const int playedRole = Preferences::Instance().GameState();
  for (int role : {kHiderRole, kSeekerRole}) {
    const std::string prefix = role == kHiderRole ? "HiderLevel" : "SeekerLevel";
    for (int n = 1; n <= catalog.count(role); ++n) {
      const LevelInfo& info = *catalog.level(role, n);
      Object& level = engine().createObject(prefix + std::to_string(n), &object());
      // Off before LevelContent is added, so its awake waits until the level is switched on, by
      // when role and number are set.
      level.setActive(false);
      auto& content = level.addComponent<LevelContent>();
      content.role = role;
      content.number = n;
      content.FindCounterText = FindCounterText;
      Object& spawn = engine().createObject("Spawn", &level);
      spawn.transform().setLocalPosition(info.spawn);
      spawn.transform().setLocalRotation(quatFromEuler({0.0f, info.spawnHeading, 0.0f}));
      // Without a manager the objects are still created, only not listed.
      if (!levelManager) continue;
      (role == kHiderRole ? levelManager->HiderLevels : levelManager->SeekerLevels).emplace_back(level);
      // Follows the order of the played role's level list, so both can be indexed alike.
      if (role == playedRole) levelManager->playerSpawns.emplace_back(spawn);
    }
  }
}

}  // namespace lamplight
