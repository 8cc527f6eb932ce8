#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <glm/vec3.hpp>

namespace lamplight {

// On a countdown camera: circles slowly above the level in play, looking at its
// middle, so the player sees the place before the match starts instead of a wall.
// The level is the floor of the enabled navigation surface; the circle's radius and
// height grow with the level's size.
class OverviewSweep : public Component {
 public:
  float degreesPerSecond = 10.0f;
  float distanceFactor = 0.9f;  // radius, as a share of the level's larger half-size
  float heightFactor = 0.8f;    // height over the floor, as a share of the radius
  float startHeading = 200.0f;

  static void describe(Describer<OverviewSweep>& d);

  void onEnable() override;
  void lateUpdate() override;

 private:
  bool findLevel();
  void place();

  bool found_ = false;
  glm::vec3 centre_{0.0f};
  float radius_ = 10.0f;
  float heading_ = 0.0f;
};

}  // namespace lamplight
