/*
 * Enters LevelBuilder and MapFraming in the global type registry, each under its class name as
 * text.
 */
#include "game/levels/LevelsComponents.h"

#include "game/levels/LevelBuilder.h"
#include "game/levels/MapFraming.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerLevelsComponents() {
  TypeRegistry::global().add<LevelBuilder>("LevelBuilder");
  TypeRegistry::global().add<MapFraming>("MapFraming");
}

}  // namespace lamplight
