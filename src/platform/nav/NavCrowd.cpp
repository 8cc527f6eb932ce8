#include "platform/nav/NavCrowd.h"

#include "platform/core/Log.h"
#include "platform/nav/detail/Islands.h"
#include "platform/nav/detail/MeshData.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lamplight {
namespace {

struct FreeCrowd {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Re-sending a target closer than this to the last one keeps the current path.
constexpr float kRetargetTolerance = 0.05f;
// Arrival is never tighter than this: the crowd's own slow-down only approaches the end.
constexpr float kArrivalSlack = 0.05f;
// An arrived agent pushed this much further away walks back.
constexpr float kResumeSlack = 0.25f;
// Below this speed the facing holds, so a braking agent does not spin.
constexpr float kFacingMinSpeed = 0.05f;
// Avoidance of the mesh's edge is dropped this far from the goal.
constexpr float kFinalApproach = 2.0f;
// The crowd's neighbour grid is sized for agents up to this radius.
constexpr float kMaxAgentRadius = 1.0f;
const glm::vec3 kPlacementSearch{1.0f, 2.0f, 1.0f};
constexpr int kMaxCorners = 256;

struct Agent {
  NavAgentParams params;
  int crowdIndex = -1;  // -1 while disabled
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float heading = 0.0f;
  bool stopped = false;
  bool arrived = false;
  // Lowered on the approach so the agent brakes to a halt at its stopping distance.
  float speedLimit = std::numeric_limits<float>::infinity();
  bool avoiding = true;
  std::optional<glm::vec3> requested;  // the destination as given
};

float wrapDegrees(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Turns toward the direction of motion by at most the agent's turning speed.
void turnTowardMotion(Agent& agent, float dt) {
  const glm::vec2 flat(agent.velocity.x, agent.velocity.z);
  if (glm::length(flat) < kFacingMinSpeed) return;
  const float want = glm::degrees(std::atan2(flat.x, flat.y));
  const float delta = wrapDegrees(want - agent.heading + 180.0f) - 180.0f;
  const float step = agent.params.angularSpeed * dt;
  agent.heading = wrapDegrees(agent.heading + std::clamp(delta, -step, step));
}

dtCrowdAgentParams toDetour(const Agent& agent) {
  const NavAgentParams& p = agent.params;
  dtCrowdAgentParams out{};
  out.radius = p.radius;
  out.height = p.height;
  out.maxAcceleration = p.acceleration;
  // Braking is a lower speed limit, so the path survives a stop.
  out.maxSpeed = agent.stopped ? 0.0f : std::min(p.speed, agent.speedLimit);
  out.collisionQueryRange = p.radius * 12.0f;
  out.pathOptimizationRange = p.radius * 30.0f;
  out.separationWeight = 2.0f;
  // No separation: these are single characters, not a flock, and separation keeps
  // agents with nearby goals metres apart.
  out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.avoiding) out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  return out;
}

bool following(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_VALID ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

float polylineLength(const glm::vec3& from, const float* points, int count) {
  float total = 0.0f;
  glm::vec3 last = from;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 next = vec(points + 3 * i);
    total += glm::distance(last, next);
    last = next;
  }
  return total;
}

}  // namespace

struct NavCrowd::Impl {
  std::shared_ptr<nav::MeshData> mesh;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd;
  nav::DetourQuery query;
  SlotMap<NavAgentId, Agent> agents;
  int capacity = 0;

  Agent* find(NavAgentId id) { return agents.find(id); }
  const Agent* find(NavAgentId id) const { return agents.find(id); }
  int count() const { return static_cast<int>(agents.size()); }

  const dtCrowdAgent* crowdAgent(const Agent& agent) const {
    return agent.crowdIndex < 0 ? nullptr : crowd->getAgent(agent.crowdIndex);
  }
  const dtQueryFilter& filter() const { return *crowd->getFilter(0); }

  std::optional<glm::vec3> snap(const glm::vec3& point, const glm::vec3& search) const {
    const nav::PolyPoint found = nav::nearestPoly(*query, filter(), point, search);
    if (found.ref == 0) return std::nullopt;
    return found.point;
  }

  // Into the crowd at its stored position, with no destination.
  void join(Agent& agent) {
    if (!snap(agent.position, kPlacementSearch)) {
      log::warn("nav agent at ({:.2f}, {:.2f}, {:.2f}) is not on the navmesh", agent.position.x,
                agent.position.y, agent.position.z);
    }
    const dtCrowdAgentParams params = toDetour(agent);
    agent.crowdIndex = crowd->addAgent(&agent.position.x, &params);
    if (const dtCrowdAgent* ag = crowdAgent(agent)) agent.position = vec(ag->npos);
  }

  void leave(Agent& agent) {
    if (agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.velocity = glm::vec3(0.0f);
    forgetDestination(agent);
  }

  void forgetDestination(Agent& agent) {
    agent.requested.reset();
    agent.arrived = false;
    agent.speedLimit = std::numeric_limits<float>::infinity();
    agent.avoiding = true;
  }

  void pushParams(const Agent& agent) {
    if (agent.crowdIndex < 0) return;
    const dtCrowdAgentParams params = toDetour(agent);
    crowd->updateAgentParameters(agent.crowdIndex, &params);
  }

  // Along the full corridor; only needed when the end is beyond the steering corners.
  float corridorLength(const dtCrowdAgent& ag) const {
    std::array<float, kMaxCorners * 3> points;
    int count = 0;
    query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                            ag.corridor.getPathCount(), points.data(), nullptr, nullptr, &count,
                            kMaxCorners);
    return polylineLength(vec(ag.npos), points.data(), count);
  }

  // The remaining distance, or any value above `limit` when it is certainly above it.
  float remainingUpTo(const dtCrowdAgent& ag, float limit) const {
    if (ag.ncorners == 0) return glm::distance(vec(ag.npos), vec(ag.corridor.getTarget()));
    const float throughCorners = polylineLength(vec(ag.npos), ag.cornerVerts, ag.ncorners);
    const bool endInSight = ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END;
    if (endInSight || throughCorners > limit) return throughCorners;
    return corridorLength(ag);
  }

  // Without braking the agent arrives at full speed; braking then would overshoot by
  // v²/2a and walk back, so it stops dead.
  void halt(Agent& agent) {
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.crowdIndex);
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    agent.velocity = glm::vec3(0.0f);
  }

  // Limits the speed to what still stops at the stopping distance (v² = 2·a·d), notes
  // arrival there, and ends velocity-obstacle avoidance for the last stretch: it
  // treats the mesh's edge as a wall to keep clear of, so an agent whose goal lies on
  // the edge would crawl and never arrive. Collisions between agents are still resolved.
  void updateApproach(Agent& agent, const dtCrowdAgent& ag) {
    if (!agent.requested || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
    const NavAgentParams& p = agent.params;
    const float within = std::max(p.stoppingDistance, kArrivalSlack);
    const float arriveAt = agent.arrived ? within + kResumeSlack : within;
    const float braking =
        p.autoBraking && p.acceleration > 0.0f ? p.speed * p.speed / (2.0f * p.acceleration) : 0.0f;
    const float horizon = std::max({arriveAt, within + braking, kFinalApproach});
    const float remaining = remainingUpTo(ag, horizon);
    const bool arriving = !agent.arrived && remaining <= arriveAt;
    agent.arrived = remaining <= arriveAt;
    float limit = std::numeric_limits<float>::infinity();
    if (agent.arrived) {
      limit = 0.0f;
      if (arriving && !p.autoBraking) halt(agent);
    } else if (braking > 0.0f && remaining < within + braking) {
      limit = std::sqrt(2.0f * p.acceleration * (remaining - within));
    }
    const bool avoiding = remaining > kFinalApproach;
    if (limit == agent.speedLimit && avoiding == agent.avoiding) return;
    agent.speedLimit = limit;
    agent.avoiding = avoiding;
    pushParams(agent);
  }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity) : impl_(std::make_unique<Impl>()) {
  impl_->mesh = mesh.data();
  impl_->capacity = capacity;
  impl_->agents.reserve(static_cast<size_t>(std::max(capacity, 0)));
  impl_->crowd.reset(dtAllocCrowd());
  impl_->crowd->init(capacity, kMaxAgentRadius, impl_->mesh->mesh.get());
  impl_->query = nav::makeQuery(*impl_->mesh->mesh);
  // Few velocity samples: agents meet rarely in open levels, and the crowd runs every step.
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::addAgent(const glm::vec3& position, const NavAgentParams& params, float heading) {
  Impl& m = *impl_;
  if (m.count() >= m.capacity) {
    log::warn("nav crowd is full ({} agents)", m.capacity);
    return {};
  }
  Agent agent;
  agent.params = params;
  agent.position = position;
  agent.heading = wrapDegrees(heading);
  m.join(agent);
  return m.agents.insert(std::move(agent));
}

void NavCrowd::removeAgent(NavAgentId id) {
  Agent* agent = impl_->find(id);
  if (!agent) return;
  impl_->leave(*agent);
  impl_->agents.remove(id);
}

bool NavCrowd::contains(NavAgentId id) const { return impl_->find(id) != nullptr; }
int NavCrowd::agentCount() const { return impl_->count(); }
bool NavCrowd::full() const { return impl_->count() >= impl_->capacity; }

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
  static const NavAgentParams none{};
  const Agent* agent = impl_->find(id);
  return agent ? agent->params : none;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
  if (Agent* agent = impl_->find(id)) {
    agent->params = params;
    impl_->pushParams(*agent);
  }
}

void NavCrowd::setEnabled(NavAgentId id, bool enabled) {
  Agent* agent = impl_->find(id);
  if (!agent || enabled == (agent->crowdIndex >= 0)) return;
  if (enabled) {
    impl_->join(*agent);
  } else {
    impl_->leave(*agent);
  }
}

bool NavCrowd::enabled(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent && agent->crowdIndex >= 0;
}

bool NavCrowd::setDestination(NavAgentId id, const glm::vec3& target) {
  Impl& m = *impl_;
  Agent* agent = m.find(id);
  const dtCrowdAgent* ag = agent ? m.crowdAgent(*agent) : nullptr;
  if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
  if (agent->requested && glm::distance(*agent->requested, target) <= kRetargetTolerance &&
      ag->targetState != DT_CROWDAGENT_TARGET_FAILED) {
    return true;
  }
  const nav::PolyPoint goal = nav::nearestReachable(*m.mesh, *m.query, m.filter(), ag->corridor.getFirstPoly(),
                                                   target, nav::kEndpointSearch).at;
  if (goal.ref == 0 || !m.crowd->requestMoveTarget(agent->crowdIndex, goal.ref, &goal.point.x)) {
    return false;
  }
  // The speed limit stays until the new path is known, so a halted agent does not
  // lurch toward a target that has barely moved.
  agent->requested = target;
  agent->arrived = false;
  return true;
}

std::optional<glm::vec3> NavCrowd::destination(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent ? agent->requested : std::nullopt;
}

void NavCrowd::resetPath(NavAgentId id) {
  Agent* agent = impl_->find(id);
  if (!agent || agent->crowdIndex < 0) return;
  impl_->crowd->resetMoveTarget(agent->crowdIndex);
  impl_->forgetDestination(*agent);
  impl_->pushParams(*agent);
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
  if (Agent* agent = impl_->find(id); agent && agent->stopped != stopped) {
    agent->stopped = stopped;
    impl_->pushParams(*agent);
  }
}

bool NavCrowd::stopped(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent && agent->stopped;
}

bool NavCrowd::warp(NavAgentId id, const glm::vec3& position) {
  Agent* agent = impl_->find(id);
  if (!agent) return false;
  const std::optional<glm::vec3> onMesh = impl_->snap(position, kPlacementSearch);
  const bool wasEnabled = agent->crowdIndex >= 0;
  impl_->leave(*agent);
  agent->position = onMesh.value_or(position);
  if (wasEnabled) impl_->join(*agent);
  return onMesh.has_value();
}

glm::vec3 NavCrowd::position(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent ? agent->position : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::velocity(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent ? agent->velocity : glm::vec3(0.0f);
}

float NavCrowd::heading(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent ? agent->heading : 0.0f;
}

void NavCrowd::setHeading(NavAgentId id, float degrees) {
  if (Agent* agent = impl_->find(id)) agent->heading = wrapDegrees(degrees);
}

bool NavCrowd::hasPath(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  const dtCrowdAgent* ag = agent ? impl_->crowdAgent(*agent) : nullptr;
  return ag && agent->requested && following(*ag);
}

bool NavCrowd::pathPending(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  const dtCrowdAgent* ag = agent ? impl_->crowdAgent(*agent) : nullptr;
  return ag && agent->requested && pending(*ag);
}

float NavCrowd::remainingDistance(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  const dtCrowdAgent* ag = agent ? impl_->crowdAgent(*agent) : nullptr;
  if (!ag || !agent->requested) return 0.0f;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
  return impl_->remainingUpTo(*ag, std::numeric_limits<float>::infinity());
}

bool NavCrowd::reached(NavAgentId id) const {
  const Agent* agent = impl_->find(id);
  return agent && agent->arrived;
}

void NavCrowd::update(float dt) {
  Impl& m = *impl_;
  m.crowd->update(dt, nullptr);
  m.agents.forEach([&m, dt](NavAgentId, Agent& agent) {
    if (agent.crowdIndex < 0) return;
    const dtCrowdAgent& ag = *m.crowd->getAgent(agent.crowdIndex);
    agent.position = vec(ag.npos);
    agent.velocity = vec(ag.vel);
    turnTowardMotion(agent, dt);
    m.updateApproach(agent, ag);
  });
}

}  // namespace lamplight
