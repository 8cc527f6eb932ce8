#pragma once

#include "game/autopilot/PilotBrain.h"
#include "platform/core/Handle.h"

#include <vector>

namespace lamplight {

class FieldOfView;
class HiderAI;
class Transform;

// The seeker's pilot: walks the level's hide points one after another, nearest
// first, so its cone sweeps each; a hider bot in plain sight on screen is chased
// until the cone catches it. Every point searched, the round starts again, since
// bots change places. Its ways bend round the bots already caught, who stay where
// they were caught. Caught on a door frame or a prop's corner, it steps aside as a
// player would and tries again; a bot it cannot get at is left alone for a while.
class SeekerPilot : public PilotBrain {
 public:
  Thumbs think(Engine& engine, Transform& self) override;

 private:
  struct Spot {
    Ref<Transform> point;
    bool searched = false;
  };

  // The level's hide points and hider bots, once a match.
  void gatherLevel(Engine& engine);
  Transform* botInSight(Engine& engine, FieldOfView& cone, float now) const;
  int nearestUnsearched(Engine& engine, const glm::vec3& from);
  // Where the caught bots stand; each shows its caught pose on screen. Filled into
  // one list kept for the match, as it is asked for every frame.
  const std::vector<glm::vec3>& caughtBots();
  bool stuck(const glm::vec3& position, float now);
  void resetProgress(const glm::vec3& position, float now);

  std::vector<Spot> spots_;
  std::vector<Ref<HiderAI>> bots_;
  std::vector<glm::vec3> caught_;
  bool gathered_ = false;
  int target_ = -1;
  Ref<Transform> chased_;
  Ref<Transform> lastChased_;
  int chaseSnags_ = 0;           // times the chase of this bot got stuck
  int searchSnags_ = 0;          // times the way to the point searched got stuck
  Ref<Transform> leftAlone_;     // a bot the chase could not reach
  float leftAloneUntil_ = 0.0f;
  Route route_;
  float replanAt_ = 0.0f;
  size_t caughtWhenPlanned_ = 0;
  float closest_ = 0.0f;      // the shortest the way to the point searched has been
  float closerSince_ = 0.0f;  // ... and when it last grew shorter
  glm::vec3 progressFrom_{0.0f};
  float progressSince_ = 0.0f;
  glm::vec3 sidestep_{0.0f};     // the way out of a snag while it lasts
  float sidestepUntil_ = 0.0f;
  int sidestepSide_ = 1;
};

}  // namespace lamplight
