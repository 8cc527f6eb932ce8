#pragma once

#include <glm/glm.hpp>

#include <string>

namespace lamplight::testing::scene {

inline std::string at(glm::vec3 v) {
  return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

// A patrol point: a box trigger, off until it becomes the seeker's target.
inline std::string patrolPoint(const std::string& name, glm::vec3 position) {
  return R"({"name": ")" + name + R"(", "tag": "PatrolPoint", "position": )" + at(position) +
         R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false, "center": [0, 1, 0],
            "size": [1.5, 2, 1.5]}, {"type": "SeekerPointDetector"}]})";
}

// The seeker bot from its template, patrolling Patrol/P0..P3 at the corners of a
// 12 m square around the origin; `parent` is the path of the object they sit under.
inline std::string seekerWithPatrol(glm::vec3 seekerAt, float heading = 0.0f, const std::string& parent = "") {
  const std::string p = parent + "Patrol/";
  return R"({"template": "SeekerBot", "name": "Seeker", "position": )" + at(seekerAt) + R"(, "rotation": [0, )" +
         std::to_string(heading) + R"(, 0],
     "overrides": {"SeekerBotAI": {"AvailableWanderingPoints": [")" +
         p + R"(P0", ")" + p + R"(P1", ")" + p + R"(P2", ")" + p + R"(P3"]}}},
    {"name": "Patrol", "children": [)" +
         patrolPoint("P0", {-6, 0, -6}) + "," + patrolPoint("P1", {6, 0, -6}) + "," + patrolPoint("P2", {6, 0, 6}) + "," +
         patrolPoint("P3", {-6, 0, 6}) + "]}";
}

// The hider player's stand-in: tagged "Player", moved through a kinematic body, with
// its mechanism, a stealth visual and the detection body the seeker's cone looks for.
// Its own body is on "Ignore Raycast", so it neither blocks the cone's sight of the
// detection body nor is a target itself.
inline std::string hiderPlayer(glm::vec3 position) {
  return R"({"name": "Player", "tag": "Player", "layer": "Ignore Raycast", "position": )" + at(position) + R"(, "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
      {"type": "Animator", "controller": "Character"},
      {"type": "PlayerSeekerMechanism", "Anim": "Player", "stealthObj": "Player/StealthFx", "detectObj": "Player/Detect"}],
     "children": [
      {"name": "StealthFx", "active": false},
      {"name": "Detect", "layer": "Player", "position": [0, 1.0, 0],
       "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.35}]}]})";
}

}  // namespace lamplight::testing::scene
