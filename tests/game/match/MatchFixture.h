#pragma once

#include "MatchScene.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/Timer.h"
#include "game/progress/ProgressFixture.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"
#include "support/ScriptTap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight::testing {

// A headless engine over real saved progress in a temp directory, with the match
// components registered. The gameplay scene comes from an assets folder of its own
// beside a main menu and a loading screen, so the buttons' scene loads are real.
class MatchTest : public ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MatchTest() {
    registerAllComponents();
    // A finished tutorial, as every real match has.
    Preferences::Instance().setTutorial(1);
    engine.service<Analytics>().open(dir.path());
  }

  // Loads a scene from text as the whole scene.
  void load(std::string_view json) {
    auto result = engine.service<SceneManager>().loadSceneText(json);
    ASSERT_TRUE(result.ok()) << result.error;
  }

  // Opens the assets folder and loads "GamePlay" from it (by default the fixture).
  void openMatch(std::string_view gamePlay = kMatchScene) {
    const auto root = dir.path() / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": ["MainMenu", "LoadingScene", "GamePlay"]})";
    std::ofstream(root / "scenes/MainMenu.json") << R"({"objects": [{"name": "MainMenuMarker"}]})";
    std::ofstream(root / "scenes/LoadingScene.json") << R"({"objects": [{"name": "LoadingMarker"}]})";
    std::ofstream(root / "scenes/GamePlay.json") << gamePlay;
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(root), "");
    auto result = scenes.loadSceneNow("GamePlay");
    ASSERT_TRUE(result.ok()) << result.error;
  }

  // Runs whole frames until `seconds` of real time have passed.
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  // A finger on the visible button of that name, as an input script taps it.
  void tap(const std::string& name) { ASSERT_TRUE(test::scriptTap(engine, name, kFrame)) << "could not tap " << name; }

  // Any object by name, active or not, anywhere in the scene.
  Object* named(std::string_view name) const {
    for (auto& root : engine.roots())
      if (Object* found = search(*root, name)) return found;
    return nullptr;
  }
  bool active(std::string_view name) const {
    Object* object = named(name);
    EXPECT_TRUE(object) << "no object " << name;
    return object && object->activeInHierarchy();
  }
  std::string text(std::string_view name) const {
    Object* object = named(name);
    Text* label = object ? object->getComponent<Text>() : nullptr;
    EXPECT_TRUE(label) << "no text " << name;
    return label ? label->text : "";
  }
  std::string sceneName() { return engine.service<SceneManager>().activeSceneName(); }

  // The analytics records written so far, one JSON object per line.
  std::vector<nlohmann::json> analytics() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(dir.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  GameManager& game() const { return *GameManager::Instance; }
  HideAndSeekManager& manager() const { return *HideAndSeekManager::Instance; }
  Timer& timer() const { return *Timer::Instance; }

  Engine engine;

 private:
  static Object* search(Object& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (auto& child : object.children())
      if (Object* found = search(*child, name)) return found;
    return nullptr;
  }
};

}  // namespace lamplight::testing
