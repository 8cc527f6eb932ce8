#pragma once

#include "platform/scene_io/Describable.h"

namespace lamplight {

// Tuning of one way of moving (free or strafing). Speeds are world units per second,
// rotationSpeed radians per second, the smooth values rates per second.
struct vMovementSpeed {
  float movementSmooth = 6.0f;
  float animationSmooth = 0.2f;
  float rotationSpeed = 16.0f;
  bool walkByDefault = false;
  bool rotateWithCamera = false;
  float walkSpeed = 2.0f;
  float runningSpeed = 4.0f;
  float sprintSpeed = 6.0f;

  static void describe(Describer<vMovementSpeed>& d);
};

}  // namespace lamplight
