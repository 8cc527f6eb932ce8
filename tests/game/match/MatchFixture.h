#pragma once

#include "game/match/MatchComponents.h"
#include "game/progress/ProgressFixture.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace lamplight::testing {

// A headless engine over real saved progress in a temp directory, with the match
// components registered; scenes come from text.
class MatchTest : public ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MatchTest() {
    registerMatchComponents();
    // A finished tutorial, as every real match has.
    Preferences::Instance().setTutorial(1);
  }

  void load(std::string_view json) {
    auto result = engine.service<SceneManager>().loadSceneText(json);
    ASSERT_TRUE(result.ok()) << result.error;
  }

  // Runs whole frames until `seconds` of real time have passed.
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.frame(kFrame);
  }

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
