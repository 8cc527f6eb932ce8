#pragma once

#include "platform/core/Engine.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace lamplight::peer {

// The level both engines of the side-by-side run build, read from one description
// file (level.json beside this file) so that neither side has geometry of its own.
struct PeerLevel {
  struct Box {
    glm::vec3 center;
    glm::vec3 size;
    float yaw = 0.0f;  // degrees about +y
  };
  struct Cone {
    glm::vec3 position;
    float startDegrees = 0.0f;  // 0 along +z, 90 along +x
    float turnDegreesPerSecond = 0.0f;
  };
  struct Route {
    glm::vec3 from;
    glm::vec3 to;
  };

  int physicsHz = 50;
  NavAgentParams agent;
  float arriveWithin = 0.3f;
  NavBuildSettings navmesh;
  int raysPerCone = 0;
  float coneDegrees = 0.0f;
  float coneRadius = 0.0f;
  std::vector<Cone> cones;
  std::vector<Route> routes;
  std::vector<Box> boxes;
};

// Throws std::runtime_error naming the file when it cannot be read or is malformed.
PeerLevel loadPeerLevel(const std::string& path);

// The boxes as static colliders under one level root with a navmesh surface, built
// (and its crowd opened) on return.
Object& buildPeerLevel(Engine& engine, const PeerLevel& level);

// The direction of ray `ray` of a cone at `seconds` into the run; both engines aim
// their rays with this same formula.
glm::vec3 coneRay(const PeerLevel& level, const PeerLevel::Cone& cone, int ray, float seconds);

}  // namespace lamplight::peer
