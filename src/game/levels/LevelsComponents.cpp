#include "game/levels/LevelsComponents.h"

#include "game/levels/LevelBuilder.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerLevelsComponents() { TypeRegistry::global().add<LevelBuilder>("LevelBuilder"); }

}  // namespace lamplight
