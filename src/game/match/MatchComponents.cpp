#include "game/match/MatchComponents.h"

#include "game/match/LevelManager.h"
#include "game/match/LevelMechanism.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerMatchComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<LevelManager>("LevelManager");
  registry.add<LevelMechanism>("LevelMechanism");
}

}  // namespace lamplight
