#pragma once

#include "platform/core/SlotMap.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace lamplight {

// Names an agent of one crowd; stops naming anything once the agent is removed.
using NavAgentId = SlotId<struct NavAgentTag>;

// Agents that walk one navmesh and steer around each other. Every operation on an id
// that names no agent does nothing and reads as a zero value.
//
// Order contract: setDestination, setEnabled, warp and setParams take effect in the
// next update(); positions, velocities and the path queries read the last update.
class NavCrowd {
 public:
  explicit NavCrowd(const NavMesh& mesh, int capacity = 64);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A new enabled agent at the mesh point nearest `position`, facing `heading`
  // degrees (0 along +z, 90 along +x). Empty when the crowd is full.
  NavAgentId addAgent(const glm::vec3& position, const NavAgentParams& params, float heading = 0.0f);
  void removeAgent(NavAgentId id);
  bool contains(NavAgentId id) const;
  int agentCount() const;
  bool full() const;

  const NavAgentParams& params(NavAgentId id) const;
  void setParams(NavAgentId id, const NavAgentParams& params);

  // A disabled agent stands where it is, is not avoided by others and forgets its
  // destination; enabled again, it starts from there with no destination.
  void setEnabled(NavAgentId id, bool enabled);
  bool enabled(NavAgentId id) const;

  // Heads for the reachable mesh point nearest `target`. Cheap to call every step:
  // a target within a few centimetres of the current one keeps the current path.
  // False (and nothing changes) when the agent is disabled or `target` is far from
  // the mesh.
  bool setDestination(NavAgentId id, const glm::vec3& target);
  std::optional<glm::vec3> destination(NavAgentId id) const;
  void resetPath(NavAgentId id);
  // A stopped agent brakes and holds its path until it is let go again.
  void setStopped(NavAgentId id, bool stopped);
  bool stopped(NavAgentId id) const;
  // Puts the agent at the mesh point nearest `position` with no destination.
  bool warp(NavAgentId id, const glm::vec3& position);

  glm::vec3 position(NavAgentId id) const;
  glm::vec3 velocity(NavAgentId id) const;
  float heading(NavAgentId id) const;
  void setHeading(NavAgentId id, float degrees);

  // Following a path (the path may still be refined in the background).
  bool hasPath(NavAgentId id) const;
  // A destination was given and its path is not final yet.
  bool pathPending(NavAgentId id) const;
  // Along the path to its end; infinite while pending or when no path was found, 0
  // without a destination.
  float remainingDistance(NavAgentId id) const;
  // Within the stopping distance of the path's end (the reachable point nearest the
  // destination when the destination itself cannot be reached).
  bool reached(NavAgentId id) const;

  void update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lamplight
