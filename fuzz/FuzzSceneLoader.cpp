// Feeds arbitrary bytes to the scene loader, over the game's real assets folder, so
// template uses and every registered component's fields are reachable. An input that
// names "objects" is built as a scene file, any other as a template file's one object
// (the way the loader builds a template's root). Whatever it is, the loader must
// answer with objects or one error line, and leave nothing behind on an error.

#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lamplight;

struct World {
  Engine engine{Engine::Options{true, 1}};
  Assets assets;
  SceneLoader loader{engine, assets};

  World() {
    log::setLevel(spdlog::level::off);
    registerAllComponents();
    const char* root = std::getenv("LAMPLIGHT_ASSETS");
    if (!assets.open(root ? root : LAMPLIGHT_SOURCE_ASSETS).empty()) std::abort();
  }

  void build(std::string_view text) {
    LoadResult result = loader.buildText(text, "fuzz");
    if (!result.ok()) {
      if (result.error.find('\n') != std::string::npos || !result.roots.empty()) std::abort();
      if (!engine.roots().empty()) std::abort();
      return;
    }
    for (Object* root : result.roots) engine.destroyImmediate(*root);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find("\"objects\"") != std::string_view::npos) world.build(text);
  else world.build(R"({"objects": [)" + std::string(text) + "]}");
  return 0;
}
