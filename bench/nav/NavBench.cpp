#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <random>
#include <vector>

namespace lamplight {
namespace {

constexpr float kHalfLevel = 30.0f;
constexpr float kStep = 0.02f;

// A 60 x 60 m level: the floor, four boundary walls and 40 crates, walls and pillars,
// a third of them turned, laid out the same way every run.
NavGeometry level() {
  NavGeometry geometry;
  geometry.addBox({0, -0.25f, 0}, {kHalfLevel, 0.25f, kHalfLevel});
  for (const float side : {-1.0f, 1.0f}) {
    geometry.addBox({side * kHalfLevel, 1.5f, 0}, {0.25f, 1.5f, kHalfLevel});
    geometry.addBox({0, 1.5f, side * kHalfLevel}, {kHalfLevel, 1.5f, 0.25f});
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-kHalfLevel + 4, kHalfLevel - 4);
  std::uniform_real_distribution<float> size(0.5f, 3.0f);
  std::uniform_real_distribution<float> height(0.3f, 3.0f);
  std::uniform_real_distribution<float> turn(0.0f, 90.0f);
  for (int i = 0; i < 36; ++i) {
    const float h = height(random);
    const glm::quat rotation =
        i % 3 == 0 ? glm::angleAxis(glm::radians(turn(random)), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    geometry.addBox({place(random), h / 2, place(random)}, {size(random), h / 2, size(random)}, rotation);
  }
  return geometry;
}

void BM_BuildLevel(benchmark::State& state) {
  const NavGeometry geometry = level();
  for (auto _ : state) {
    std::optional<NavMesh> mesh = NavMesh::build(geometry);
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = static_cast<double>(NavMesh::build(geometry)->polygonCount());
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_LoadBakedLevel(benchmark::State& state) {
  const std::vector<uint8_t> bytes = NavMesh::build(level())->serialize();
  for (auto _ : state) {
    std::optional<NavMesh> mesh = NavMesh::deserialize(bytes);
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadBakedLevel)->Unit(benchmark::kMillisecond);

// Agents criss-crossing the level, each sent somewhere new when it arrives.
class Patrol {
 public:
  Patrol(const NavMesh& mesh, int agents) : mesh_(mesh), crowd_(mesh) {
    for (int i = 0; i < agents; ++i) {
      const NavAgentId id = crowd_.addAgent(pointOnMesh(), {});
      agents_.push_back(id);
      targets_.push_back(pointOnMesh());
      crowd_.setDestination(id, targets_.back());
    }
  }

  void step(bool resendEveryStep) {
    for (size_t i = 0; i < agents_.size(); ++i) {
      if (crowd_.reached(agents_[i])) targets_[i] = pointOnMesh();
      if (resendEveryStep || crowd_.reached(agents_[i])) crowd_.setDestination(agents_[i], targets_[i]);
    }
    crowd_.update(kStep);
  }

 private:
  glm::vec3 pointOnMesh() {
    std::uniform_real_distribution<float> place(-kHalfLevel + 1, kHalfLevel - 1);
    while (true) {
      if (std::optional<glm::vec3> p = mesh_.nearestPoint({place(random_), 0, place(random_)}, {0.5f, 4, 0.5f})) {
        return *p;
      }
    }
  }

  const NavMesh& mesh_;
  NavCrowd crowd_;
  std::mt19937 random_{11};
  std::vector<NavAgentId> agents_;
  std::vector<glm::vec3> targets_;
};

void crowdStep(benchmark::State& state, bool resendEveryStep) {
  const NavMesh mesh = *NavMesh::build(level());
  Patrol patrol(mesh, static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) patrol.step(resendEveryStep);  // past the first plans
  for (auto _ : state) patrol.step(resendEveryStep);
}

void BM_CrowdUpdate(benchmark::State& state) { crowdStep(state, false); }
BENCHMARK(BM_CrowdUpdate)->Arg(20)->Unit(benchmark::kMicrosecond);

// As the bots do: every agent's destination re-sent before every step.
void BM_CrowdUpdateResending(benchmark::State& state) { crowdStep(state, true); }
BENCHMARK(BM_CrowdUpdateResending)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
