#pragma once

#include "game/ads/AdsComponents.h"
#include "game/ads/AdsManager.h"
#include "game/progress/ProgressFixture.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lamplight::testing {

// A headless engine over saved progress in a temp directory, and an assets folder of
// its own: the shipped "Adsmanager" template, a first scene "Start" that carries it
// and a second scene "Next", so the manager's move to the next scene is real.
class AdsTest : public ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AdsTest() {
    registerUiComponents();
    registerRenderComponents();
    registerAdsComponents();
    AdsManager::traceFromCommandLine = true;
    engine.service<Analytics>().open(dir.path());
    writeAssets(shippedTemplate());
  }
  ~AdsTest() override { AdsManager::traceFromCommandLine = false; }

  static std::string shippedTemplate() {
    const char* given = std::getenv("LAMPLIGHT_ASSETS");
    const std::filesystem::path assets = given ? given : LAMPLIGHT_SOURCE_ASSETS;
    std::ifstream in(assets / "prefabs/Adsmanager.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void writeAssets(const std::string& adsTemplate) {
    const auto root = dir.path() / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    std::ofstream(root / "build.json") << R"({"scenes": ["Start", "Next"]})";
    std::ofstream(root / "scenes/Start.json") << R"({"objects": [{"template": "Adsmanager", "name": "Adsmanager"}]})";
    std::ofstream(root / "scenes/Next.json") << R"({"objects": [{"name": "NextMarker"}]})";
    std::ofstream(root / "prefabs/Adsmanager.json") << adsTemplate;
  }

  // Opens the first scene, as the program starts.
  void start() {
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(dir.path() / "assets"), "");
    auto result = scenes.loadSceneNow("Start");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_TRUE(AdsManager::existing());
  }

  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  AdsManager& ads() { return *AdsManager::existing(); }
  AdSandbox& sandbox() { return engine.service<AdSandbox>(); }
  int sceneIndex() { return engine.service<SceneManager>().activeSceneBuildIndex(); }
  void click(const std::string& name) {
    Object* object = engine.find(name);
    ASSERT_TRUE(object) << name;
    object->getComponent<Button>()->click();
  }
  // Every network's loads of that kind fill, or none.
  void fill(AdKind kind, bool filled) {
    for (int n = 0; n < int(AdNetwork::Count); ++n) sandbox().settings().unit(AdNetwork(n), kind).enabled = filled;
  }

  Engine engine;
  log::Capture log;
};

}  // namespace lamplight::testing
