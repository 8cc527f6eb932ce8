#pragma once

#include "game/autopilot/PilotBrain.h"
#include "platform/core/Handle.h"

#include <vector>

namespace lamplight {

class FieldOfView;
class Transform;

// The seeker's pilot: walks the level's hide points one after another, nearest
// first, so its cone sweeps each; a hider bot in plain sight on screen is chased
// until the cone catches it. Every point searched, the round starts again, since
// bots change places.
class SeekerPilot : public PilotBrain {
 public:
  Thumbs think(Engine& engine, Transform& self) override;

 private:
  struct Spot {
    Ref<Transform> point;
    bool searched = false;
  };

  void gatherSpots(Engine& engine);
  Transform* botInSight(Engine& engine, Transform& self, FieldOfView& cone) const;
  int nearestUnsearched(Engine& engine, const glm::vec3& from);
  bool stuck(const glm::vec3& position, float now);

  std::vector<Spot> spots_;
  int target_ = -1;
  Ref<Transform> chased_;
  Route route_;
  float replanAt_ = 0.0f;
  glm::vec3 progressFrom_{0.0f};
  float progressSince_ = 0.0f;
};

}  // namespace lamplight
