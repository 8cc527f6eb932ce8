#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

// Flies the drone camera over the level with the drone joystick's axes
// "DroneVertical" (along its heading) and "DroneHorizontal" (to its right). The
// camera looks down, so its own forward axis points at the ground: the heading is
// the top of its picture, and every move stays in the horizontal plane.
class DroneMove : public Component {
 public:
  float moveSpeed = 3.0f;  // world units per second at full deflection

  static void describe(Describer<DroneMove>& d);

  void update() override;

  // Unit vectors in the horizontal plane: where the top of the picture points, and
  // its right.
  glm::vec3 heading() const;
  glm::vec3 side() const;
};

}  // namespace lamplight
