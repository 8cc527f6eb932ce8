#pragma once

#include "platform/core/Engine.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "NavFixtures.h"

#include <functional>

namespace lamplight::test {

// Builds a level under an inactive root, so that activating it wakes it the way a
// loaded level wakes.
inline Object& levelWith(Engine& engine, NavGeometry geometry, const std::string& name = "Level") {
  Object& root = engine.createObject(name);
  root.setActive(false);
  root.addComponent<NavMeshSurface>().setGeometry(std::move(geometry));
  return root;
}

inline NavMeshAgent& agentAt(Engine& engine, const glm::vec3& position, const std::string& name = "Bot",
                             Object* parent = nullptr) {
  Object& bot = engine.createObject(name, parent);
  bot.transform().setPosition(position);
  return bot.addComponent<NavMeshAgent>();
}

// One fixed step per frame. Runs until `done` holds or `seconds` pass, calling `each`
// after every step; returns the simulated time taken, or `seconds`.
inline float runEngine(Engine& engine, float seconds, const std::function<bool()>& done,
                       const std::function<void()>& each = {}) {
  float t = 0.0f;
  while (t < seconds) {
    engine.frame(kStep);
    t += kStep;
    if (each) each();
    if (done && done()) return t;
  }
  return seconds;
}

inline bool arrived(const NavMeshAgent& agent) {
  return agent.hasPath() && !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance + 0.06f &&
         glm::length(agent.velocity()) < 0.01f;
}

}  // namespace lamplight::test
