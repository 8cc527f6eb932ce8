#pragma once

#include "game/bots/HiderAI.h"
#include "game/bots/HiderBotManager.h"
#include "game/bots/SeekerBotAI.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/AssetsDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lamplight::testing {

// A headless engine on the real assets (layers, tags and the bot templates) over
// real saved progress in a temp directory, with a finished tutorial as every real
// match has. Scenes come from text.
class BotsTest : public ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  BotsTest() {
    registerAllComponents();
    Preferences::Instance().setTutorial(1);
    const std::string problem = engine.service<SceneManager>().open(test::assetsDir());
    EXPECT_EQ(problem, "");
  }

  void load(std::string_view json) {
    auto result = engine.service<SceneManager>().loadSceneText(json);
    ASSERT_TRUE(result.ok()) << result.error;
  }

  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  // Frames until `done` holds or `seconds` pass; whether it held.
  template <class Done>
  bool advanceUntil(double seconds, Done done) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
      engine.frame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // By "/"-path from a root, active or not.
  Object& object(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : engine.roots()) {
      if (root->name() != rootName) continue;
      Object* found = slash == std::string_view::npos ? root.get() : root->find(path.substr(slash + 1));
      if (found) return *found;
    }
    throw std::runtime_error("no object " + std::string(path));
  }
  template <class T>
  T& component(std::string_view path) const {
    T* found = object(path).getComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + std::string(path));
    return *found;
  }
  std::string text(std::string_view path) const { return component<Text>(path).text; }

  // Moves a kinematic body (the stand-in player); triggers see it at the next step.
  void place(std::string_view path, glm::vec3 position) { object(path).transform().setPosition(position); }

  Engine engine;
};

// Scene pieces shared by the fixtures.
namespace scene {

// Walkable ground 40 m across, top at y = 0, with its navmesh.
inline constexpr std::string_view kGround = R"(
  {"name": "Level", "components": [{"type": "NavMeshSurface"}], "children": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}]})";

// A stand-in player: tagged "Player", moved by its transform through a kinematic body.
inline std::string player(glm::vec3 at, std::string_view layer = "Default") {
  return R"({"name": "Player", "tag": "Player", "layer": ")" + std::string(layer) + R"(", "position": [)" +
         std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
         R"(], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}]})";
}

}  // namespace scene

}  // namespace lamplight::testing
