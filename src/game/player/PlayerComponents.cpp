/*
 * Binds component classes to the names they carry in the global type registry.
 */
#include "game/player/PlayerComponents.h"

#include "game/player/CHangeMask.h"
#include "game/player/CamRotator.h"
#include "game/player/CameraController.h"
#include "game/player/CameraTarget.h"
#include "game/player/CameraZoom.h"
#include "game/player/Controller.h"
#include "game/player/DroneMove.h"
#include "game/player/FollowCameraRig.h"
#include "game/player/GizmoDraw.h"
#include "game/player/PlayerPointer.h"
#include "game/player/vThirdPersonController.h"
#include "game/player/vThirdPersonInput.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

// Keeps no state of its own: the whole effect lands in the registry that TypeRegistry::global()
// returns. Each string repeats its class name exactly. A further component needs both its header
// included above and an entry here for this call to register it; vMovementSpeed has none because
// it is a plain struct, not a Component.
void registerPlayerComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<vThirdPersonController>("vThirdPersonController");
  registry.add<vThirdPersonInput>("vThirdPersonInput");
  registry.add<FollowCameraRig>("FollowCameraRig");
  registry.add<Controller>("Controller");
  registry.add<CamRotator>("CamRotator");
  registry.add<CameraController>("CameraController");
  registry.add<CameraZoom>("CameraZoom");
  registry.add<CHangeMask>("CHangeMask");
  registry.add<CameraTarget>("CameraTarget");
  registry.add<DroneMove>("DroneMove");
  registry.add<PlayerPointer>("PlayerPointer");
  registry.add<GizmoDraw>("GizmoDraw");
}

}  // namespace lamplight
