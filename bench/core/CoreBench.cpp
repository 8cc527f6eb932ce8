// Scene load and empty frames over a large scene.
#include "platform/core/Engine.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/scene_io/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace lamplight {
namespace {

// Three typical light components: tuning values, a reference, and one that updates.
class Tuned : public Component {
 public:
  float speed = 1.0f;
  int count = 0;
  glm::vec3 offset{0.0f};
  // These names are the JSON keys that bigScene writes, so a key renamed here must be renamed
  // there too.
  static void describe(Describer<Tuned>& d) {
    d.field("speed", &Tuned::speed).field("count", &Tuned::count).field("offset", &Tuned::offset);
  }
};
class Linked : public Component {
 public:
  Ref<Object> target;
  static void describe(Describer<Linked>& d) { d.field("target", &Linked::target); }
};
class Ticking : public Component {
 public:
  float t = 0.0f;
  // Overriding update is what gives each enabled instance work in a frame; t goes up by one per
  // call.
  void update() override { t += 1.0f; }
  static void describe(Describer<Ticking>& d) { d.field("t", &Ticking::t); }
};

// Builds one Root with `objects` children, each carrying all three component types, so 5000 gives
// 5001 objects and 15000 components. The comma goes before each child but the first, which keeps
// the JSON valid, even for zero children. Every Linked points at the first child, so each load has
// 5000 references to resolve by path.
std::string bigScene(int objects) {
  std::string text = R"({"objects": [{"name": "Root", "children": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) text += ",";
    text += R"({"name": "O)" + std::to_string(i) + R"(", "position": [1, 2, 3], "components": [)" +
            R"({"type": "Tuned", "speed": 2.5, "count": 3, "offset": [0, 1, 0]},)" +
            R"({"type": "Linked", "target": "Root/O0"}, {"type": "Ticking"}]})";
  }
  return text + "]}]}";
}

// Registers the three types under the names used in the scene text, then writes a small assets
// folder for SceneManager to open. The folder lives as long as the object.
class Fixture {
 public:
  Fixture() {
    auto& registry = TypeRegistry::global();
    registry.add<Tuned>("Tuned");
    registry.add<Linked>("Linked");
    registry.add<Ticking>("Ticking");
    root_ = std::filesystem::temp_directory_path() / "lamplight-bench-assets";
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream(root_ / "scenes/Big.json") << bigScene(5000);
  }
  ~Fixture() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Built on the first call and shared by both benchmarks, so the files are written once and removed
// at program exit.
Fixture& fixture() {
  static Fixture made;
  return made;
}

void LoadScene5000Objects(benchmark::State& state) {
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  scenes.open(fixture().root());
  // Engine and open stay outside the timed loop; each pass loads the scene again into the same
  // engine.
  for (auto _ : state) {
    auto result = scenes.loadSceneNow("Big");
    if (!result.ok()) state.SkipWithError(result.error.c_str());
  }
}
BENCHMARK(LoadScene5000Objects)->Unit(benchmark::kMillisecond);

// A frame in which nothing but the loop itself happens, over those objects (with the
// ticking ones disabled) and with them enabled.
void Frame5000Objects(benchmark::State& state) {
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  scenes.open(fixture().root());
  scenes.loadSceneNow("Big");
  if (!state.range(0))
    for (auto* ticking : engine.findObjectsOfType<Ticking>()) ticking->setEnabled(false);
  // One untimed frame first, so one-off work after the load stays out of the figures.
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(Frame5000Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
