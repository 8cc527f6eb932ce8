/*
 * Describes all eight tuning values under their own member names.
 */
#include "game/player/vMovementSpeed.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void vMovementSpeed::describe(Describer<vMovementSpeed>& d) {
  // A member added to the struct needs its own link in this chain to be described; the defaults
  // stay with the declarations in the header.
  d.field("movementSmooth", &vMovementSpeed::movementSmooth)
      .field("animationSmooth", &vMovementSpeed::animationSmooth)
      .field("rotationSpeed", &vMovementSpeed::rotationSpeed)
      .field("walkByDefault", &vMovementSpeed::walkByDefault)
      .field("rotateWithCamera", &vMovementSpeed::rotateWithCamera)
      .field("walkSpeed", &vMovementSpeed::walkSpeed)
      .field("runningSpeed", &vMovementSpeed::runningSpeed)
      .field("sprintSpeed", &vMovementSpeed::sprintSpeed);
}

}  // namespace lamplight
