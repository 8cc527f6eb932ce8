#include "game/bots/FieldOfView2.h"
#include "game/levels/LevelCatalog.h"
#include "game/progress/Preferences.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "support/AssetsDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace lamplight {
namespace {

namespace fs = std::filesystem;

// A seeker level with its hider bots settled on their hide points and a view cone at
// the player's spawn looking across the level, as in a match 12 seconds in.
class ConeInLevel {
 public:
  ConeInLevel(float viewAngle, float meshResolution, int edgeResolveIterations) {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("lamplight-bots-bench-" + std::to_string(seed()));
    Preferences::useStore(std::make_shared<Store>(dir_));
    Preferences::Instance().setTutorial(1);
    Preferences::Instance().setGameState(1);
    registerAllComponents();
    log::setLevel(spdlog::level::warn);
    auto& scenes = engine.service<SceneManager>();
    if (const std::string problem = scenes.open(test::assetsDir()); !problem.empty())
      throw std::runtime_error(problem);
    // The cone stands at the first seeker level's spawn, where a player looks from.
    auto& catalog = engine.service<LevelCatalog>();
    if (!catalog.error().empty()) throw std::runtime_error(catalog.error());
    const glm::vec3 spawn = catalog.level(1, 1)->spawn;
    const auto result = scenes.loadSceneText(R"({"objects": [
      {"name": "Cone", "position": [)" + std::to_string(spawn.x) + ", 1.1, " + std::to_string(spawn.z) +
                                             R"(], "components": [{"type": "RuntimeMesh"},
        {"type": "FieldOfView2", "viewRadius": 20, "viewAngle": )" + std::to_string(viewAngle) +
                                             R"(, "meshResolution": )" + std::to_string(meshResolution) +
                                             R"(, "edgeResolveIterations": )" + std::to_string(edgeResolveIterations) +
                                             R"(, "edgeDstThreshold": 0.5, "targetMask": ["Bot"], "obstacleMask": ["Default"],
         "viewMeshFilter": "Cone"}]}]})");
    if (result.ok() && !scenes.instantiate(catalog.content(1, 1), nullptr, catalog.level(1, 1)->file))
      throw std::runtime_error("the first seeker level did not build");
    if (!result.ok()) throw std::runtime_error(result.error);
    for (int i = 0; i < 12 * 60; ++i) engine.frame(1.0 / 60);
    cone = engine.find("Cone")->getComponent<FieldOfView2>();
  }
  ~ConeInLevel() {
    Preferences::useStore(nullptr);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  Engine engine;
  FieldOfView2* cone = nullptr;

 private:
  fs::path dir_;
};

// One frame's redraw of the clipped fan: the seeker bot's 70 degrees, the player's
// 90, and 90 at twice the resolution.
void BM_ViewConeDraw(benchmark::State& state) {
  ConeInLevel level(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)) / 10.0f,
                    static_cast<int>(state.range(2)));
  for (auto _ : state) level.cone->DrawFieldOfView();
  state.counters["outline"] = static_cast<double>(level.cone->viewMeshFilter->vertices().size() - 1);
}
BENCHMARK(BM_ViewConeDraw)->Args({70, 5, 4})->Args({90, 5, 4})->Args({90, 10, 4})->Args({90, 5, 0})->Unit(benchmark::kMicrosecond);

// One scan: the overlap query over the level's hider bots and a sight ray to each.
void BM_ViewConeScan(benchmark::State& state) {
  ConeInLevel level(90.0f, 0.5f, 4);
  size_t seen = 0;
  for (auto _ : state) {
    level.cone->FindVisibleTargets();
    seen = level.cone->visibleTargets.size();
  }
  state.counters["seen"] = static_cast<double>(seen);
}
BENCHMARK(BM_ViewConeScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
