#pragma once

#include "platform/core/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace lamplight::test {

// An engine with the render components and a throw-away assets folder whose build
// settings name the layers and tags the fixture scenes use.
class RenderScene {
 public:
  explicit RenderScene(Engine::Options options = {}) : engine_(options) {
    registerRenderComponents();
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("lamplight-render-" + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    std::ofstream(root_ / "build.json")
        << R"({"scenes": ["Empty"], "layers": {"8": "Player", "9": "Minimap"}, "tags": ["MainCamera"]})";
    std::ofstream(root_ / "scenes" / "Empty.json") << R"({"objects": []})";
    const std::string opened = engine_.service<SceneManager>().open(root_);
    EXPECT_EQ(opened, "");
  }
  ~RenderScene() { std::filesystem::remove_all(root_); }
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  // Loads `json` as the scene and runs one frame, so every component is awake.
  void load(std::string_view json) {
    const LoadResult result = engine_.service<SceneManager>().loadSceneText(json);
    ASSERT_TRUE(result.ok()) << result.error;
    engine_.frame(1.0 / 60);
  }

  Engine& engine() { return engine_; }
  Renderer& renderer() { return engine_.service<Renderer>(); }

 private:
  Engine engine_;
  std::filesystem::path root_;
};

}  // namespace lamplight::test
