/*
 * Builds a level's navmesh when the surface is enabled and opens the crowd its agents walk in.
 * Geometry and settings go to Nav, which supplies the mesh; the crowd is then made from it and the
 * surface registered. Disabling undoes this in reverse.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/nav/ColliderGeometry.h"
#include "platform/nav/Nav.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

NavBuildSettings NavMeshSurface::buildSettings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.maxSlopeDegrees = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  return s;
}

NavGeometry NavMeshSurface::gatherGeometry() const {
  // Works on a copy, so colliders do not pile up in extra_ each time the surface is enabled.
  NavGeometry geometry = extra_;
  addStaticColliders(object(), geometry);
  return geometry;
}

void NavMeshSurface::onEnable() {
  Nav& nav = engine().service<Nav>();
  mesh_ = nav.meshFor(gatherGeometry(), buildSettings());
  if (!mesh_) {
    log::warn("nav surface \"{}\" has no walkable ground; its agents stand still", object().path());
    return;
  }
  crowd_ = std::make_unique<NavCrowd>(*mesh_);
  // Registered last, because agents joining the surface need its crowd.
  nav.addSurface(*this);
}

void NavMeshSurface::onDisable() {
  // Unregistered while the crowd still exists, so agents can still be taken out of it.
  if (Nav* nav = engine().findService<Nav>()) nav->removeSurface(*this);
  crowd_.reset();
  mesh_.reset();
}

void NavMeshSurface::describe(Describer<NavMeshSurface>& d) {
  d.field("agentRadius", &NavMeshSurface::agentRadius).field("agentHeight", &NavMeshSurface::agentHeight);
  d.field("agentClimb", &NavMeshSurface::agentClimb).field("maxSlope", &NavMeshSurface::maxSlope);
  d.field("cellSize", &NavMeshSurface::cellSize).field("cellHeight", &NavMeshSurface::cellHeight);
}

}  // namespace lamplight
