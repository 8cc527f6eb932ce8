#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "BenchLevel.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace lamplight {
namespace {

Object& makeLevel(Engine& engine) {
  Object& root = engine.createObject("Level");
  root.setActive(false);
  bench::addLevel(root);
  return root;
}

// The first activation of a level in a session: gathering its geometry and building.
void BM_LevelActivationBuilds(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      Object& level = makeLevel(engine);
      state.ResumeTiming();
      level.setActive(true);
      benchmark::DoNotOptimize(level.getComponent<NavMeshSurface>()->navMesh());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelActivationBuilds)->Unit(benchmark::kMillisecond);

// Activated again, or the same level reloaded for a replay: the mesh comes from the cache.
void BM_LevelActivationCached(benchmark::State& state) {
  Engine engine;
  Object& level = makeLevel(engine);
  level.setActive(true);
  for (auto _ : state) {
    level.setActive(false);
    level.setActive(true);
    benchmark::DoNotOptimize(level.getComponent<NavMeshSurface>()->navMesh());
  }
}
BENCHMARK(BM_LevelActivationCached)->Unit(benchmark::kMillisecond);

// One fixed step of 20 agents as the bots drive them: destinations re-sent in the
// step, the crowd moved, the poses written back to the transforms.
void BM_NavStepOf20Agents(benchmark::State& state) {
  Engine engine;
  Object& level = makeLevel(engine);
  level.setActive(true);
  const NavMesh& mesh = *level.getComponent<NavMeshSurface>()->navMesh();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-bench::kHalfLevel + 1, bench::kHalfLevel - 1);
  const auto pointOnMesh = [&] {
    while (true) {
      if (auto p = mesh.nearestPoint({place(random), 0, place(random)}, {0.5f, 4, 0.5f})) return *p;
    }
  };
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 20; ++i) {
    Object& bot = engine.createObject("Bot" + std::to_string(i));
    bot.transform().setPosition(pointOnMesh());
    agents.push_back(&bot.addComponent<NavMeshAgent>());
    targets.push_back(pointOnMesh());
  }
  const auto step = [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      if (agents[i]->hasPath() && agents[i]->remainingDistance() < 0.1f) targets[i] = pointOnMesh();
      agents[i]->SetDestination(targets[i]);
    }
    engine.frame(engine.clock().fixedDeltaTime());
  };
  for (int i = 0; i < 100; ++i) step();  // past the first plans
  for (auto _ : state) step();
}
BENCHMARK(BM_NavStepOf20Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
