#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>

namespace lamplight {

class Camera;
class RectTransform;

// Turns an on-screen arrow, drawn pointing up, toward a world object as a camera
// sees it: on the mini-map, toward the player's character. The camera draws into the
// map image, so its picture point is carried into the canvas through that image's
// rectangle before the arrow compares it with its own position. A target exactly on
// the arrow leaves the arrow as it was.
class PlayerPointer : public Component {
 public:
  Ref<Object> Target;
  Ref<Camera> Cam;
  Ref<RectTransform> MapImg;  // where Cam's picture is shown; the arrow's parent when unset

  static void describe(Describer<PlayerPointer>& d);

  void start() override;
  void update() override;

  // The arrow's turn, in degrees counter-clockwise, for a direction on screen with y
  // up: 0 straight up, -90 right, +90 left, -180 straight down.
  static float turnToward(glm::vec2 direction);

 private:
  Ref<RectTransform> rt;
};

}  // namespace lamplight
