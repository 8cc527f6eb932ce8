#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>

namespace lamplight {

class Camera;

// Lifts the map camera, which looks straight down on the plan's centre, until the
// played level's whole plan fits its picture, the tops of the walls included, with a
// margin round it: the plans run from 20 to over 40 metres across, so no one height
// frames them all. Runs each time the camera is switched on, which the match does
// once the level is in play, in either role; with no catalog level in play (the
// tutorial) the camera keeps the height the scene gave it.
class MapFraming : public Component {
 public:
  Ref<Camera> Cam;      // the map camera; the one on this object when unset
  float margin = 1.0f;  // metres of backdrop left round the plan

  static void describe(Describer<MapFraming>& d);

  void onEnable() override;

  // The height above the floor from which a camera looking straight down, with the
  // vertical field of view `fieldOfView` (degrees) and the picture's width over height
  // `aspect`, sees a plan of `extent` metres (x, z) whole, things up to `tallest`
  // metres high at its edges and `margin` round it included.
  static float heightFor(glm::vec2 extent, float fieldOfView, float aspect, float tallest, float margin);
};

}  // namespace lamplight
