/*
 * Keeps an object's transform and its agent in a surface's crowd in step with each other. Enabling
 * hands the component to Nav, which joins it to a surface; from then on surface_ and id_ locate it
 * in the crowd, and a null crowd() means it is off the mesh. beforeStep() carries outside moves
 * and changed parameters into the crowd, and afterStep() writes the crowd's pose back to the
 * transform. The pose last written is remembered, which is how a move made by other code is told
 * apart from the component's own.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/nav/Nav.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene_io/Describe.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace lamplight {
namespace {

// Moves of the transform smaller than this are our own writes read back.
constexpr float kMovedTolerance = 1e-3f;
constexpr float kTurnedTolerance = 0.01f;  // degrees

// Degrees about the Y axis, 0 along +Z and 90 along +X. Looking straight up or down leaves no
// horizontal direction, so that case gives 0.
float headingOf(const Transform& transform) {
  const glm::vec3 forward = transform.forward();
  if (std::abs(forward.x) + std::abs(forward.z) < 1e-6f) return 0.0f;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The shorter way round, from 0 to 180: for 350 and 10 the difference of 340 becomes 20.
float headingGap(float a, float b) {
  const float gap = std::fmod(std::abs(a - b), 360.0f);
  return std::min(gap, 360.0f - gap);
}

}  // namespace

void NavMeshAgent::onEnable() {
  warnedOffMesh_ = false;
  engine().service<Nav>().addAgent(*this);
}

// Nav may already be gone at shutdown, so it is looked up without being required.
void NavMeshAgent::onDisable() {
  if (Nav* nav = engine().findService<Nav>()) nav->removeAgent(*this);
  leave();
}

NavAgentParams NavMeshAgent::params() const {
  NavAgentParams p;
  p.speed = speed;
  p.angularSpeed = angularSpeed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.radius = radius;
  p.height = height;
  p.autoBraking = autoBraking;
  return p;
}

NavCrowd* NavMeshAgent::crowd() const {
  NavMeshSurface* surface = surface_.get();
  return surface ? surface->crowd() : nullptr;
}

// Compares the whole set with what was last sent, so calling this every step costs the crowd
// nothing while no parameter changes.
void NavMeshAgent::pushParams() {
  const NavAgentParams now = params();
  if (now == pushed_) return;
  pushed_ = now;
  if (NavCrowd* c = crowd()) c->setParams(id_, now);
}

// surface_ is set only once the crowd has given a valid id, so a refused agent still counts as off
// the mesh. It must be set before writePose(), which uses crowd() unchecked. A stop requested
// while off the mesh is passed on here.
void NavMeshAgent::join(NavMeshSurface& surface) {
  NavCrowd* c = surface.crowd();
  if (!c) return;
  pushed_ = params();
  id_ = c->addAgent(transform().position(), pushed_, headingOf(transform()));
  if (!id_) return;
  surface_ = surface;
  c->setStopped(id_, stopped_);
  writePose();
}

// The crowd is reached through surface_, so the agent has to be removed before the reference is
// cleared.
void NavMeshAgent::leave() {
  if (NavCrowd* c = crowd()) c->removeAgent(id_);
  surface_.reset();
  id_ = {};
}

void NavMeshAgent::beforeStep() {
  NavCrowd* c = crowd();
  if (!c) return;
  pushParams();
  const glm::vec3 position = transform().position();
  if (glm::distance(position, writtenPosition_) > kMovedTolerance) {
    // Read before the warp, which drops the path, so that the agent can head for the same place
    // from its new position.
    const std::optional<glm::vec3> destination = c->destination(id_);
    c->warp(id_, position);
    if (destination) c->setDestination(id_, *destination);
  }
  if (updateRotation) {
    const float heading = headingOf(transform());
    if (headingGap(heading, writtenHeading_) > kTurnedTolerance) c->setHeading(id_, heading);
  }
}

void NavMeshAgent::afterStep() {
  if (crowd()) writePose();
}

void NavMeshAgent::writePose() {
  NavCrowd& c = *crowd();
  transform().setPosition(c.position(id_));
  // Read back rather than copied from the crowd: rounding inside the transform would otherwise
  // look like an outside move at the next step.
  writtenPosition_ = transform().position();
  if (!updateRotation) return;
  const float heading = c.heading(id_);
  // A turn within the tolerance is not written, and beforeStep() ignores the same gap. When
  // written, the rotation is pure yaw, so any pitch or roll is lost.
  if (headingGap(heading, headingOf(transform())) > kTurnedTolerance) {
    transform().setRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  }
  writtenHeading_ = heading;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  NavCrowd* c = crowd();
  if (!c) {
    // Warns once per enable, since callers may send a destination every step. A disabled agent is
    // refused silently.
    if (isActiveAndEnabled() && !warnedOffMesh_) {
      log::warn("nav agent \"{}\" is not on a navmesh; its destination is ignored", object().path());
      warnedOffMesh_ = true;
    }
    return false;
  }
  return c->setDestination(id_, target);
}

void NavMeshAgent::ResetPath() {
  if (NavCrowd* c = crowd()) c->resetPath(id_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  NavCrowd* c = crowd();
  if (!c) {
    // The object moves first, so that Nav looks for a surface at the new place; whether it joined
    // one shows in crowd().
    transform().setPosition(position);
    if (isActiveAndEnabled()) engine().service<Nav>().addAgent(*this);
    return crowd() != nullptr;
  }
  const bool onMesh = c->warp(id_, position);
  if (onMesh) {
    writePose();
  } else {
    transform().setPosition(position);
    writtenPosition_ = transform().position();
  }
  return onMesh;
}

void NavMeshAgent::setIsStopped(bool stopped) {
  stopped_ = stopped;
  if (NavCrowd* c = crowd()) c->setStopped(id_, stopped);
}

glm::vec3 NavMeshAgent::velocity() const {
  const NavCrowd* c = crowd();
  return c ? c->velocity(id_) : glm::vec3(0.0f);
}

// Off the mesh this is 0, the same as on arrival; isOnNavMesh() tells the two apart.
float NavMeshAgent::remainingDistance() const {
  const NavCrowd* c = crowd();
  return c ? c->remainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
  const NavCrowd* c = crowd();
  return c && c->hasPath(id_);
}

bool NavMeshAgent::pathPending() const {
  const NavCrowd* c = crowd();
  return c && c->pathPending(id_);
}

glm::vec3 NavMeshAgent::destination() const {
  const NavCrowd* c = crowd();
  const std::optional<glm::vec3> set = c ? c->destination(id_) : std::nullopt;
  return set.value_or(transform().position());
}

bool NavMeshAgent::isOnNavMesh() const { return crowd() != nullptr; }

NavMeshSurface* NavMeshAgent::surface() const { return surface_.get(); }

// Like the setters below, this also sends any field that was written directly since the last push.
void NavMeshAgent::setSpeed(float value) {
  speed = value;
  pushParams();
}
void NavMeshAgent::setAngularSpeed(float value) {
  angularSpeed = value;
  pushParams();
}
void NavMeshAgent::setAcceleration(float value) {
  acceleration = value;
  pushParams();
}
void NavMeshAgent::setStoppingDistance(float value) {
  stoppingDistance = value;
  pushParams();
}
void NavMeshAgent::setRadius(float value) {
  radius = value;
  pushParams();
}
void NavMeshAgent::setHeight(float value) {
  height = value;
  pushParams();
}
void NavMeshAgent::setAutoBraking(bool value) {
  autoBraking = value;
  pushParams();
}

void NavMeshAgent::describe(Describer<NavMeshAgent>& d) {
  d.field("speed", &NavMeshAgent::speed).field("angularSpeed", &NavMeshAgent::angularSpeed);
  d.field("acceleration", &NavMeshAgent::acceleration).field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  d.field("radius", &NavMeshAgent::radius).field("height", &NavMeshAgent::height);
  d.field("autoBraking", &NavMeshAgent::autoBraking).field("updateRotation", &NavMeshAgent::updateRotation);
  d.operation("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace lamplight
