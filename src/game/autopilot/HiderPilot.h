#pragma once

#include "game/autopilot/PilotBrain.h"

#include <glm/vec3.hpp>

#include <vector>

namespace lamplight {

class SeekerBotAI;

// The hider's pilot. It reads the level as a player who has played it would: the
// floor, the walls, the seeker's patrol points and the safe zones; and the seeker
// itself, which the mini-map shows. It heads for a safe zone when the level has one,
// otherwise for the cover that the seeker's patrol sees least and passes furthest
// from, crouches there, and moves to other cover when the seeker comes its way; when
// the seeker comes close and the balance allows, it opens the power-up panel and
// freezes the seeker, or else turns stealthy.
class HiderPilot : public PilotBrain {
 public:
  Thumbs think(Engine& engine, Transform& self) override;

 private:
  struct Cover {
    glm::vec3 point;
    float exposure;  // how much of the patrol sees it, lower is better
  };

  void survey(Engine& engine, const glm::vec3& from, SeekerBotAI& seeker);
  bool chooseSafeZone(Engine& engine, const glm::vec3& from);
  // Makes the nearest safe zone the goal when the way there keeps clear of `threat`.
  bool safeZoneClear(Engine& engine, const glm::vec3& from, const glm::vec3& threat);
  // The best cover that is walkable and away from `threat`, by a way the seeker cannot
  // cut off as well when `outrun`; false when none is.
  bool chooseCover(Engine& engine, const glm::vec3& from, const glm::vec3* threat, bool outrun);
  bool seekerComing(Engine& engine, const glm::vec3& here, SeekerBotAI& seeker) const;
  // The next tap toward a power-up, or nothing when none can be had.
  Ref<Object> powerUpTap(float now);

  bool surveyed_ = false;
  std::vector<Cover> covers_;
  std::vector<glm::vec3> patrol_;  // where the seeker walks: its points and the ways between
  bool toSafeZone_ = false;
  Route route_;
  glm::vec3 goal_{0.0f};
  bool hasGoal_ = false;
  float nextCheck_ = 0.0f;
  float settledSince_ = -1.0f;
  float nextTap_ = 0.0f;
  bool wantPowerUp_ = false;
};

}  // namespace lamplight
