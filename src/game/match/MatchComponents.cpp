/*
 * Makes the match component types known to the global registry by name, then installs the bots
 * link.
 */
#include "game/match/MatchComponents.h"

#include "game/match/BotsLink.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelMechanism.h"
#include "game/match/Timer.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerMatchComponents() {
  auto& registry = TypeRegistry::global();
  // The name is a separate string, so renaming a class leaves its registered name as it was.
  registry.add<HideAndSeekManager>("HideAndSeekManager");
  registry.add<GameManager>("GameManager");
  registry.add<LevelManager>("LevelManager");
  registry.add<LevelMechanism>("LevelMechanism");
  registry.add<Timer>("Timer");
  installBotsLink();
}

}  // namespace lamplight
