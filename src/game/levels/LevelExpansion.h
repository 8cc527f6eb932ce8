#pragma once

#include "game/levels/LevelFile.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace lamplight {

class Assets;

// Turns a level file into the object entry the scene loader builds (one root, its
// references relative to it): floors per room, walls merged into runs, an unseen
// fence round the plan, the props from their templates, the spawn, and the role's
// content under the names the match looks for (HidePoints, or Patrol and Zones).
//
// The same file always gives the same entry, number for number, so anything keyed on
// a level's geometry (a baked navmesh) stays valid until the file changes.
nlohmann::json expandLevel(const LevelFile& level, const Assets& assets);

// Where a plan place lies in the level: x east, z north, the plan centred on the origin.
glm::vec3 planToWorld(const LevelFile& level, glm::vec2 at, float height = 0.0f);

}  // namespace lamplight
