#include "game/player/PlayerComponents.h"

#include "game/player/Controller.h"
#include "game/player/FollowCameraRig.h"
#include "game/player/vThirdPersonController.h"
#include "game/player/vThirdPersonInput.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerPlayerComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<vThirdPersonController>("vThirdPersonController");
  registry.add<vThirdPersonInput>("vThirdPersonInput");
  registry.add<FollowCameraRig>("FollowCameraRig");
  registry.add<Controller>("Controller");
}

}  // namespace lamplight
