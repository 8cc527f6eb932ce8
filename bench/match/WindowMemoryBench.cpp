// The window's memory of our own during a match: the heap the game and engine layer
// hold through operator new and the GL storage the renderer allocated (buffers,
// textures, renderbuffers), now and at their peak, three seconds into GamePlay
// (its countdown, every mesh and target made), at a quality level (0 plain, 5 with
// shadows and multisampling); beside them the whole process's peak resident memory,
// the software GL driver's share included. Run one quality per process, so the
// process's peak is that run's; it needs a display (scripts/with-display).
#include "AllocationCount.h"
#include "game/progress/Preferences.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "support/AssetsDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include <sys/resource.h>

namespace lamplight {
namespace {

void BM_WindowMemory(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  const auto saved = std::filesystem::temp_directory_path() / ("lamplight-window-bench-" + std::to_string(std::random_device()()));
  Preferences::useStore(std::make_shared<Store>(saved));
  Preferences::Instance().setTutorial(1);
  Preferences::Instance().setGameState(1);
  Preferences::Instance().setQuality(quality > 0 ? 1 : 0);
  auto window = Window::open();
  if (!window) return state.SkipWithError("no window could be opened (no display?)");
  bench::resetPeakHeapBytes();
  for (auto _ : state) {
    Engine engine(Engine::Options{false, 7});
    auto& renderer = engine.service<Renderer>();
    renderer.attach(*window);
    auto& scenes = engine.service<SceneManager>();
    if (auto problem = scenes.open(test::assetsDir()); !problem.empty()) return state.SkipWithError(problem.c_str());
    if (auto loaded = scenes.loadSceneNow("GamePlay"); !loaded.ok()) return state.SkipWithError(loaded.error.c_str());
    renderer.setQualityLevel(quality);
    for (int frame = 0; frame < 3 * 60; ++frame) {
      engine.frame(1.0 / 60);
      window->swap();
    }
    constexpr double kMb = 1.0 / (1 << 20);
    state.counters["heap_mb"] = static_cast<double>(bench::heapBytes()) * kMb;
    state.counters["heap_peak_mb"] = static_cast<double>(bench::peakHeapBytes()) * kMb;
    state.counters["gl_mb"] = static_cast<double>(Renderer::gpuBytes()) * kMb;
    state.counters["gl_peak_mb"] = static_cast<double>(Renderer::peakGpuBytes()) * kMb;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    renderer.detach();
  }
  Preferences::useStore(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(saved, ignored);
}
BENCHMARK(BM_WindowMemory)->Arg(0)->Arg(5)->ArgNames({"quality"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lamplight
