#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene_io/Describable.h"

#include <memory>
#include <optional>

namespace lamplight {

// The walkable ground of one level, on the level's root object. When it is enabled
// (the level becomes active) it builds a navmesh from the static, solid colliders
// under its object and opens a crowd for the agents that stand on it; disabled, it
// drops both, and its agents stand where they are until it is enabled again. Its
// settings and its colliders are read when it is enabled; a level that comes back
// unchanged loads the mesh it had (see Nav::meshFor) instead of building it again.
class NavMeshSurface : public Component {
 public:
  // The agent the mesh is built for: walls are kept agentRadius clear, ceilings lower
  // than agentHeight and steps higher than agentClimb block.
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
  // Voxel size the level is traced at; half the agent radius keeps gaps true.
  float cellSize = 0.2f;
  float cellHeight = 0.05f;

  static void describe(Describer<NavMeshSurface>& d);

  // Triangles that are not colliders (a terrain mesh, a test floor), built in with the
  // colliders from the next time the surface is enabled.
  void setGeometry(NavGeometry geometry) { extra_ = std::move(geometry); }

  void onEnable() override;
  void onDisable() override;

  // Both present while the surface is enabled and its level has walkable ground.
  const NavMesh* navMesh() const { return mesh_ ? &*mesh_ : nullptr; }
  NavCrowd* crowd() const { return crowd_.get(); }

  NavBuildSettings buildSettings() const;

 private:
  NavGeometry gatherGeometry() const;

  NavGeometry extra_;
  std::optional<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
};

}  // namespace lamplight
