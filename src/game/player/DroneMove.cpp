#include "game/player/DroneMove.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

#include <glm/geometric.hpp>

namespace lamplight {

namespace {

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void DroneMove::describe(Describer<DroneMove>& d) { d.field("moveSpeed", &DroneMove::moveSpeed); }

glm::vec3 DroneMove::heading() const {
  // Looking more down than ahead, the picture's top shows where it is going.
  glm::vec3 ahead = flat(transform().forward());
  const glm::vec3 top = flat(transform().up());
  if (glm::length(top) > glm::length(ahead)) ahead = top;
  return glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
}

glm::vec3 DroneMove::side() const {
  const glm::vec3 h = heading();
  return {h.z, 0.0f, -h.x};  // heading turned a quarter clockwise, seen from above
}

void DroneMove::update() {
  const float step = engine().clock().deltaTime() * moveSpeed;
  const Input& input = engine().input();
  const glm::vec3 move = heading() * input.axis("DroneVertical") + side() * input.axis("DroneHorizontal");
  if (move != glm::vec3(0.0f)) transform().setPosition(transform().position() + move * step);
}

}  // namespace lamplight
