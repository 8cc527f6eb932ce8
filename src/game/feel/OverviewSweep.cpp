/*
 * Places its object on a circle around the level's navigation mesh and turns it to face the
 * centre. findLevel supplies the centre and radius that place needs, so nothing moves until a mesh
 * is found. lateUpdate keeps looking for one each frame until then.
 */
#include "game/feel/OverviewSweep.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene_io/Describe.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {

void OverviewSweep::describe(Describer<OverviewSweep>& d) {
  d.field("degreesPerSecond", &OverviewSweep::degreesPerSecond)
      .field("distanceFactor", &OverviewSweep::distanceFactor)
      .field("heightFactor", &OverviewSweep::heightFactor)
      .field("startHeading", &OverviewSweep::startHeading);
}

bool OverviewSweep::findLevel() {
  for (NavMeshSurface* surface : engine().findObjectsOfType<NavMeshSurface>()) {
    const NavMesh* mesh = surface->navMesh();
    if (!mesh) continue;
    const NavBounds bounds = mesh->bounds();
    centre_ = (bounds.min + bounds.max) * 0.5f;
    centre_.y = bounds.min.y;
    // For a 24 by 16 m floor the larger half is 12, giving a radius of 10.8 and, in place, a
    // height of 8.64.
    const glm::vec3 half = (bounds.max - bounds.min) * 0.5f;
    // A small level still gets a view from above its walls.
    radius_ = std::max(8.0f, std::max(half.x, half.z) * distanceFactor);
    return true;
  }
  return false;
}

void OverviewSweep::onEnable() {
  heading_ = startHeading;
  found_ = findLevel();
  if (found_) place();
}

void OverviewSweep::lateUpdate() {
  if (!found_ && !(found_ = findLevel())) return;
  heading_ += degreesPerSecond * engine().clock().deltaTime();
  place();
}

void OverviewSweep::place() {
  const float radians = glm::radians(heading_);
  // Heading 0 lies towards +z from the centre and 90 towards +x.
  const glm::vec3 offset(std::sin(radians) * radius_, radius_ * heightFactor, std::cos(radians) * radius_);
  transform().setPosition(centre_ + offset);
  transform().lookAt(centre_);
}

}  // namespace lamplight
