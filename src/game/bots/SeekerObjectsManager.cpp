/*
 * Describes the three object slots by name; Instance is left out, as awake sets it at run time.
 */
#include "game/bots/SeekerObjectsManager.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void SeekerObjectsManager::describe(Describer<SeekerObjectsManager>& d) {
  d.field("DroneObj", &SeekerObjectsManager::DroneObj)
      .field("DroneCam", &SeekerObjectsManager::DroneCam)
      .field("SeekerLight", &SeekerObjectsManager::SeekerLight);
}

}  // namespace lamplight
