// Frames of a scene like a match: a 40 m ground, 30 meshes, a mini-map camera into a
// render texture, a looping particle effect, the sun and a little overlay, drawn at
// 1280x720. Run under a display (scripts/with-display); without one only the
// headless frame runs.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene_io/SceneManager.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace lamplight {
namespace {

// The fixed objects come first without a trailing comma, and each prop brings its own leading one,
// which keeps the joined list valid JSON.
std::string demoScene() {
  std::string objects =
      R"({"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#7fb85a"}]},
         {"name": "Sun", "rotation": [45, 60, 0], "components": [{"type": "DirectionalLight"}]},
         {"name": "Main", "tag": "MainCamera", "position": [0, 14, -16], "rotation": [40, 0, 0],
          "components": [{"type": "Camera", "fieldOfView": 55}]},
         {"name": "Map", "layer": "Minimap", "position": [0, 40, 0], "rotation": [90, 0, 0],
          "components": [{"type": "Camera", "targetTextureSize": [256, 256], "depth": -1, "clearFlags": "SolidColor"}]},
         {"name": "Sparks", "position": [0, 1, 0], "rotation": [-90, 0, 0],
          "components": [{"type": "ParticleSystem", "loop": true, "rate": 120, "lifetime": 1.5, "speed": 3,
                          "gravity": 2, "startColor": "#ffd040"}]})";
  const char* shapes[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone"};
  const char* colours[] = {"#e04030", "#3060e0", "#f0d030", "#a050d0", "#40c0c0", "#e08020"};
  for (int i = 0; i < 30; ++i) {
    // Six columns and five rows, 5 apart and centred on the origin: prop 0 stands at (-12.5, -10)
    // and prop 29 at (12.5, 10). The integer division i / 6 picks the row.
    const float x = float(i % 6) * 5.0f - 12.5f, z = float(i / 6) * 5.0f - 10.0f;
    // Colour follows the column (i % 6), while the shape shifts by one from row to row, so each
    // column shows all five shapes in one colour.
    objects += ", {\"name\": \"Prop" + std::to_string(i) + "\", \"position\": [" + std::to_string(x) + ", 1, " +
               std::to_string(z) + "], \"rotation\": [0, " + std::to_string(i * 23) + ", 0], \"scale\": [1.5, 1.5, 1.5]," +
               " \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"" + shapes[i % 5] + "\", \"color\": \"" +
               colours[i % 6] + "\"}]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

// An engine with the demo scene loaded from a throw-away assets folder.
class Demo {
 public:
  Demo() : engine_(Engine::Options{false, 1}) {
    // The scene file names its components by type, so the types are registered before it is
    // loaded.
    registerRenderComponents();
    // The process id keeps benches running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("lamplight-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before open() reads the folder.
    std::ofstream(root_ / "build.json") << R"({"scenes": ["Demo"], "layers": {"9": "Minimap"}, "tags": ["MainCamera"]})";
    std::ofstream(root_ / "scenes" / "Demo.json") << demoScene();
    auto& scenes = engine_.service<SceneManager>();
    // open() returns an empty string on success. A failure here would leave no scene to measure,
    // so the process stops.
    if (!scenes.open(root_).empty() || !scenes.loadSceneNow("Demo").ok()) std::abort();
    Camera* map = engine_.find("Map")->getComponent<Camera>();
    // The handler captures this and the map camera, so the Demo must stay at one address and the
    // scene must stay loaded while frames run.
    engine_.onPhase(Phase::Render, 50, [this, map] {
      Painter& overlay = engine_.service<Renderer>().overlay();
      overlay.image({1000, 20, 256, 256}, map->renderTexture());
      overlay.roundedRect({20, 20, 220, 60}, 12, Color::rgb(0, 0, 0, 140));
      overlay.text("Found 2 / 5", {36, 30, 200, 40}, {30.0f, FontWeight::Bold}, Color{});
    });
  }
  // This body runs before the members are destroyed, so the folder goes while the engine still
  // exists.
  ~Demo() { std::filesystem::remove_all(root_); }

  Engine& engine() { return engine_; }

 private:
  Engine engine_;
  std::filesystem::path root_;
};

// Opened on the first call and kept until the process exits, so all quality runs draw into one
// window. A failed open is remembered too: later calls return null without trying again.
Window* sharedWindow() {
  static std::unique_ptr<Window> window = Window::open({"render bench", {1280, 720}, false, false});
  return window.get();
}

// Same scene as the drawn frame but with no window attached, which gives a baseline for the
// engine's own work.
void BM_HeadlessFrame(benchmark::State& state) {
  Demo demo;
  for (auto _ : state) demo.engine().frame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// One frame drawn and finished on the GPU, at the quality level given: 0 plain, 4
// with soft shadows, 5 with 4x multisampling on top.
void BM_DrawnFrame(benchmark::State& state) {
  Window* window = sharedWindow();
  // Leaves before the Demo is made, so a skipped run writes no temporary files.
  if (!window) return state.SkipWithError("no display for a GL window");
  Demo demo;
  Renderer& renderer = demo.engine().service<Renderer>();
  renderer.attach(*window);
  renderer.setQualityLevel(static_cast<int>(state.range(0)));
  // Three untimed frames and a glFinish keep first-use work out of the measurement.
  for (int warm = 0; warm < 3; ++warm) demo.engine().frame(1.0 / 60);
  glFinish();
  for (auto _ : state) {
    demo.engine().frame(1.0 / 60);
    // GL calls may return before the drawing is done; waiting here charges each frame its whole
    // cost instead of letting it spill into the next.
    glFinish();
  }
  // The window outlives this Demo, so the renderer lets go of it before being destroyed and the
  // next run can attach its own.
  renderer.detach();
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(4)->Arg(5)->ArgName("quality")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lamplight
