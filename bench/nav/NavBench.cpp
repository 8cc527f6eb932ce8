/*
 * Times three jobs on the shared bench level: building its navmesh from boxes, restoring one from
 * serialized bytes, and stepping a crowd of agents over it. Both crowd benchmarks go through one
 * driver, which walks a patrol for 100 untimed steps and then times single ones. They differ only
 * in whether every destination is sent again before each step. The layout and the random points
 * come from fixed seeds.
 */
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "BenchLevel.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace lamplight {
namespace {

using bench::kHalfLevel;
using bench::level;

constexpr float kStep = 0.02f;

void BM_BuildLevel(benchmark::State& state) {
  const NavGeometry geometry = level();
  for (auto _ : state) {
    std::optional<NavMesh> mesh = NavMesh::build(geometry);
    benchmark::DoNotOptimize(mesh);
  }
  // Builds once more after the timed loop, just to read the polygon count.
  state.counters["polygons"] = static_cast<double>(NavMesh::build(geometry)->polygonCount());
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_LoadBakedLevel(benchmark::State& state) {
  // Building and serializing happen once, ahead of the loop, so that only the restoring is timed.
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
      // Only the stored target changes here; the agent still counts as arrived in the next line's
      // test, which is what sends it the new target when resending is off.
      if (crowd_.reached(agents_[i])) targets_[i] = pointOnMesh();
      if (resendEveryStep || crowd_.reached(agents_[i])) crowd_.setDestination(agents_[i], targets_[i]);
    }
    crowd_.update(kStep);
  }

 private:
  glm::vec3 pointOnMesh() {
    std::uniform_real_distribution<float> place(-kHalfLevel + 1, kHalfLevel - 1);
    // Draws again until a point lands near walkable ground, so the mesh must have some within
    // reach of the range.
    while (true) {
      if (std::optional<glm::vec3> p = mesh_.nearestPoint({place(random_), 0, place(random_)}, {0.5f, 4, 0.5f})) {
        return *p;
      }
    }
  }

  // Held by reference: the mesh must outlive the patrol, which crowdStep ensures by declaring it
  // first.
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
