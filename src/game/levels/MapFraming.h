#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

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

  // The point straight above the played level's centre from which a camera of that
  // field of view and aspect, looking straight down, sees its whole plan as the map
  // does; nullopt while no catalog level is in play. The view from above of the
  // screenshot tooling stands there.
  static std::optional<glm::vec3> abovePlayedLevel(Engine& engine, float fieldOfView, float aspect, float margin);
};

}  // namespace lamplight
