#include "PeerLevel.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace lamplight {
namespace {

// One agent walking its route back and forth.
struct Walker {
  NavMeshAgent* agent;
  glm::vec3 ends[2];
  int heading = 1;  // index of the end it walks to
};

// One frame of the level the peer engine runs too: the walkers turn round at their
// route's ends, every cone casts its rays against the level, then the engine runs one
// fixed step (physics, then the crowd moves every agent with avoidance). Nothing is
// drawn: the engine has no renderer here, as the peer runs headless.
void BM_PeerLevelFrame(benchmark::State& state) {
  const peer::PeerLevel level = peer::loadPeerLevel(LAMPLIGHT_PEER_LEVEL);
  Engine engine;
  const float step = engine.clock().fixedDeltaTime();
  if (std::abs(step * static_cast<float>(level.physicsHz) - 1.0f) > 1e-4f) {
    state.SkipWithError("the level's physicsHz is not the engine's fixed rate");
    return;
  }
  peer::buildPeerLevel(engine, level);
  std::vector<Walker> walkers;
  for (size_t i = 0; i < level.routes.size(); ++i) {
    Object& bot = engine.createObject("Walker" + std::to_string(i));
    bot.transform().setPosition(level.routes[i].from);
    NavMeshAgent& agent = bot.addComponent<NavMeshAgent>();
    agent.setSpeed(level.agent.speed);
    agent.setAcceleration(level.agent.acceleration);
    agent.setRadius(level.agent.radius);
    agent.setHeight(level.agent.height);
    walkers.push_back({&agent, {level.routes[i].from, level.routes[i].to}});
    agent.SetDestination(level.routes[i].to);
  }
  Physics& physics = engine.service<Physics>();
  int frames = 0;
  int hits = 0;
  int arrivals = 0;
  const auto frame = [&] {
    for (Walker& w : walkers) {
      if (!w.agent->pathPending() && w.agent->remainingDistance() <= level.arriveWithin) {
        w.heading = 1 - w.heading;
        ++arrivals;
        w.agent->SetDestination(w.ends[w.heading]);
      }
    }
    const float seconds = static_cast<float>(frames) * step;
    for (const peer::PeerLevel::Cone& cone : level.cones)
      for (int ray = 0; ray < level.raysPerCone; ++ray)
        hits += physics.raycast(cone.position, peer::coneRay(level, cone, ray, seconds), level.coneRadius).has_value();
    engine.frame(step);
    ++frames;
  };
  for (int i = 0; i < 100; ++i) frame();  // past the first plans, as the peer's warm-up
  for (auto _ : state) frame();
  // What the peer reports too, to show both walked and saw alike.
  state.counters["arrivalsPer1000Frames"] = 1000.0 * arrivals / frames;
  state.counters["agents"] = static_cast<double>(walkers.size());
  state.counters["raysPerFrame"] = static_cast<double>(level.cones.size() * level.raysPerCone);
  state.counters["hitsPerFrame"] = static_cast<double>(hits) / frames;
}
BENCHMARK(BM_PeerLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
