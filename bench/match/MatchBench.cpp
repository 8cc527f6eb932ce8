#include "game/match/LevelTime.h"
#include "game/match/MatchComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/progress/Preferences.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/UiComponents.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

// Saved progress in a throw-away folder, set to a finished tutorial and the role.
class SavedProgress {
 public:
  explicit SavedProgress(int role) {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("lamplight-match-bench-" + std::to_string(seed()));
    Preferences::useStore(std::make_shared<Store>(dir_));
    Preferences::Instance().setTutorial(1);
    Preferences::Instance().setGameState(role);
  }
  ~SavedProgress() {
    Preferences::useStore(nullptr);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path dir_;
};

void registerEverything() {
  registerPhysicsComponents();
  registerNavComponents();
  registerRenderComponents();
  registerAnimComponents();
  registerAudioComponents();
  registerUiComponents();
  registerPlayerComponents();
  registerMatchComponents();
}

fs::path assets() {
  const char* given = std::getenv("LAMPLIGHT_ASSETS");
  return given ? fs::path(given) : fs::path(LAMPLIGHT_SOURCE_ASSETS);
}

// The level timer's text is rebuilt every frame while it runs.
void BM_LevelTimeText(benchmark::State& state) {
  float seconds = 120.0f;
  for (auto _ : state) {
    auto text = match::levelTimeText(seconds);
    benchmark::DoNotOptimize(text);
    seconds = seconds < 0.0f ? 120.0f : seconds - 1.0f / 60;
  }
}
BENCHMARK(BM_LevelTimeText);

// Loading the whole gameplay scene (four levels, eight characters, the interface)
// up to its first frame, where the saved level and the countdown are set up.
void BM_LoadGamePlay(benchmark::State& state) {
  registerEverything();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(static_cast<int>(state.range(0)));
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  if (!scenes.open(assets()).empty()) return state.SkipWithError("no assets");
  for (auto _ : state) {
    auto loaded = scenes.loadSceneNow("GamePlay");
    if (!loaded.ok()) return state.SkipWithError(loaded.error.c_str());
    engine.frame(kFrame);
  }
}
BENCHMARK(BM_LoadGamePlay)->Arg(0)->Arg(1)->ArgNames({"role"})->Unit(benchmark::kMillisecond);

// One headless frame of a match in its playing phase, the character running: the
// game loop without drawing (physics, navigation, animation, interface, timer).
void BM_PlayingFrame(benchmark::State& state) {
  registerEverything();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(static_cast<int>(state.range(0)));
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  if (!scenes.open(assets()).empty()) return state.SkipWithError("no assets");
  if (auto loaded = scenes.loadSceneNow("GamePlay"); !loaded.ok()) return state.SkipWithError(loaded.error.c_str());
  for (int i = 0; i < 13 * 60; ++i) engine.frame(kFrame);  // past the countdown
  engine.input().setAxis("Vertical", 1.0f);
  int frames = 0;
  for (auto _ : state) {
    engine.frame(kFrame);
    // Turn now and then, so the character roams instead of pressing on a wall.
    if (++frames % 120 == 0) engine.input().setAxis("Horizontal", (frames / 120) % 2 ? 1.0f : -1.0f);
  }
}
BENCHMARK(BM_PlayingFrame)->Arg(0)->Arg(1)->ArgNames({"role"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
