/*
 * Turns a JSON level description into a plain struct, builds that struct as engine objects, and
 * computes where a cone's rays point at a given time. Loading comes first: the builder and the ray
 * formula take the struct as it is and check nothing themselves. The ray formula keeps no state,
 * so the same level, cone, ray and time give the same direction.
 */
#include "PeerLevel.h"

#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace lamplight::peer {
namespace {

// at() throws when the array is too short, which the loader's catch turns into an error naming the
// file.
glm::vec3 vec3(const nlohmann::json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()}; }

}  // namespace

PeerLevel loadPeerLevel(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot be read");
  // Parse errors, missing keys, wrong types and the range check below all leave through one catch
  // that puts the path in front; the failed open above adds it itself.
  try {
    const nlohmann::json j = nlohmann::json::parse(file);
    PeerLevel level;
    level.physicsHz = j.at("physicsHz").get<int>();
    const auto& agent = j.at("agent");
    level.agent.speed = agent.at("speed").get<float>();
    level.agent.acceleration = agent.at("acceleration").get<float>();
    level.agent.radius = agent.at("radius").get<float>();
    level.agent.height = agent.at("height").get<float>();
    level.arriveWithin = agent.at("arriveWithin").get<float>();
    const auto& nav = j.at("navmesh");
    level.navmesh.agentRadius = nav.at("agentRadius").get<float>();
    level.navmesh.agentHeight = nav.at("agentHeight").get<float>();
    level.navmesh.agentClimb = nav.at("agentClimb").get<float>();
    level.navmesh.maxSlopeDegrees = nav.at("maxSlope").get<float>();
    level.navmesh.cellSize = nav.at("cellSize").get<float>();
    level.navmesh.cellHeight = nav.at("cellHeight").get<float>();
    const auto& cone = j.at("cone");
    level.raysPerCone = cone.at("rays").get<int>();
    level.coneDegrees = cone.at("degrees").get<float>();
    level.coneRadius = cone.at("radius").get<float>();
    for (const auto& c : j.at("cones"))
      level.cones.push_back({vec3(c.at("position")), c.at("startDegrees").get<float>(),
                             c.at("turnDegreesPerSecond").get<float>()});
    for (const auto& r : j.at("routes")) level.routes.push_back({vec3(r.at("from")), vec3(r.at("to"))});
    for (const auto& b : j.at("boxes"))
      level.boxes.push_back({vec3(b.at("center")), vec3(b.at("size")), b.at("yaw").get<float>()});
    // coneRay divides by raysPerCone - 1, so a single ray would divide by zero.
    if (level.physicsHz <= 0 || level.raysPerCone < 2) throw std::runtime_error("physicsHz or cone.rays out of range");
    return level;
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

Object& buildPeerLevel(Engine& engine, const PeerLevel& level) {
  Object& root = engine.createObject("Level");
  // Kept inactive while the settings and boxes go in, because the surface builds its mesh on
  // activation and must find them all there.
  root.setActive(false);
  NavMeshSurface& surface = root.addComponent<NavMeshSurface>();
  surface.agentRadius = level.navmesh.agentRadius;
  surface.agentHeight = level.navmesh.agentHeight;
  surface.agentClimb = level.navmesh.agentClimb;
  surface.maxSlope = level.navmesh.maxSlopeDegrees;
  surface.cellSize = level.navmesh.cellSize;
  surface.cellHeight = level.navmesh.cellHeight;
  int n = 0;
  for (const PeerLevel::Box& box : level.boxes) {
    Object& block = engine.createObject("Box" + std::to_string(n++), &root);
    block.transform().setPositionAndRotation(box.center,
                                             glm::angleAxis(glm::radians(box.yaw), glm::vec3(0, 1, 0)));
    // Full edge lengths, not half extents, so the size passes straight through.
    block.addComponent<BoxCollider>().size = box.size;
  }
  root.setActive(true);
  return root;
}

glm::vec3 coneRay(const PeerLevel& level, const PeerLevel::Cone& cone, int ray, float seconds) {
  const float heading = cone.startDegrees + cone.turnDegreesPerSecond * seconds;
  // Spreads the rays evenly with one on each edge: 4 rays over 90 degrees at heading 0 point to
  // -45, -15, 15 and 45. The product is already a float, so the division drops no fraction.
  const float degrees = heading - level.coneDegrees / 2 + level.coneDegrees * ray / (level.raysPerCone - 1);
  const float a = glm::radians(degrees);
  // A unit vector in the horizontal plane, so ray lengths need no scaling.
  return {std::sin(a), 0.0f, std::cos(a)};
}

}  // namespace lamplight::peer
