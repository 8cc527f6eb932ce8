#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavCrowd.h"
#include "platform/scene_io/Describable.h"

#include <glm/glm.hpp>
#include <glm/vec3.hpp>

namespace lamplight {

class NavMeshSurface;

// Walks its object over the navmesh of the level it stands in. Enabled, it joins the
// crowd of the enabled surface around it (or waits until one is enabled) at the mesh
// point under its object; each fixed step, after physics, it moves the object's
// position (and heading, with updateRotation) along its path, steering around the
// other agents of that level. Disabled, it leaves the crowd and the object stands
// where it is; enabled again it starts from there with no path.
//
// Moving the object's transform from outside while the agent is enabled places the
// agent there at the next step, keeping its destination.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // m/s
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // m/s², also the braking rate
  float stoppingDistance = 0.0f;
  float radius = 0.5f;  // for keeping clear of other agents
  float height = 2.0f;
  bool autoBraking = true;
  bool updateRotation = true;

  static void describe(Describer<NavMeshAgent>& d);

  void onEnable() override;
  void onDisable() override;

  // Heads for the reachable mesh point nearest `target`. Cheap to re-send every step
  // with the same or a slowly moving target. False when the agent is disabled, stands
  // on no navmesh, or `target` is far from the mesh.
  bool SetDestination(const glm::vec3& target);
  void ResetPath();
  // Puts the agent (and its object) at the mesh point nearest `position`, with no
  // path; false when no mesh is near there (the object is moved all the same).
  bool Warp(const glm::vec3& position);

  // A stopped agent brakes and keeps its path until it is let go.
  bool isStopped() const { return stopped_; }
  void setIsStopped(bool stopped);

  glm::vec3 velocity() const;
  // Along the path to its end: infinite while the path is pending, 0 with no path.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  // The destination last set, or the agent's own position when it has none.
  glm::vec3 destination() const;
  // Standing on an enabled surface (enabled itself).
  bool isOnNavMesh() const;
  NavMeshSurface* surface() const;

  // Changes take effect at once; writing the fields directly takes effect at the next step.
  void setSpeed(float value);
  void setAngularSpeed(float value);
  void setAcceleration(float value);
  void setStoppingDistance(float value);
  void setRadius(float value);
  void setHeight(float value);
  void setAutoBraking(bool value);

 private:
  friend class Nav;

  NavAgentParams params() const;
  NavCrowd* crowd() const;
  void pushParams();
  // Called by Nav.
  void join(NavMeshSurface& surface);
  void leave();
  void beforeStep();
  void afterStep();
  void writePose();

  Ref<NavMeshSurface> surface_;
  NavAgentId id_;
  NavAgentParams pushed_;
  bool stopped_ = false;
  bool warnedOffMesh_ = false;
  // The pose last written to the transform, to tell moves made from outside.
  glm::vec3 writtenPosition_{0.0f};
  float writtenHeading_ = 0.0f;
};

}  // namespace lamplight
