#pragma once

#include "game/progress/ProgressFixture.h"
#include "game/registry/GameComponents.h"
#include "support/AssetsDir.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Key.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace lamplight::testing {

// A headless engine on the game's real assets and scenes over real saved progress in
// a temp directory. Each test starts a fresh run: full volume, no sound manager yet.
class MenuTest : public ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MenuTest() {
    registerAllComponents();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    EXPECT_EQ(engine.service<SceneManager>().open(test::assetsDir()), "");
    // Keys go down in the input phase, as the window's and a script's do.
    engine.onPhase(Phase::Input, 0, [this] {
      if (pendingKey_ == Key::None) return;
      engine.input().pressKey(pendingKey_);
      pendingKey_ = Key::None;
    });
  }

  void load(std::string_view scene) {
    auto result = engine.service<SceneManager>().loadSceneNow(scene);
    ASSERT_TRUE(result.ok()) << result.error;
    engine.frame(kFrame);
  }
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  std::string sceneName() const { return engine.findService<SceneManager>()->activeSceneName(); }

  // The first active object of that name, as a script's tap finds it.
  Object* named(std::string_view name, bool includeInactive = false) const {
    for (auto& root : engine.roots())
      if (Object* found = search(*root, name, includeInactive)) return found;
    return nullptr;
  }
  bool shown(std::string_view name) const { return named(name) != nullptr; }
  std::string text(std::string_view name) const {
    Object* object = named(name, true);
    Text* label = object ? object->getComponent<Text>() : nullptr;
    EXPECT_TRUE(label) << "no text " << name;
    return label ? label->text : "";
  }
  // Taps a visible button; false (and a test failure) when there is none to tap.
  bool tap(std::string_view name) {
    Object* object = named(name);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    EXPECT_TRUE(button && button->usable()) << "cannot tap " << name;
    if (!button || !button->usable()) return false;
    button->click();
    return true;
  }
  // Presses a key for one frame, and lets go before the next.
  void pressKey(Key key) {
    pendingKey_ = key;
    engine.frame(kFrame);
    engine.input().releaseKey(key);
  }
  // Puts a key down and keeps it there over the frames that follow.
  void holdKey(Key key) {
    pendingKey_ = key;
    engine.frame(kFrame);
  }
  // Makes the run's sound manager, if there is none yet, for the clicks to be heard.
  void listen() {
    if (!SoundManager::instance(engine)) engine.service<SceneManager>().instantiate("SoundManager");
    ASSERT_TRUE(SoundManager::Instance);
  }
  // Whether an interface sound (a click, a fanfare) is playing now.
  bool heard() const {
    auto* sound = SoundManager::Instance.get();
    return sound && sound->SoundPlayer && sound->SoundPlayer->isPlaying();
  }
  // Lets the sounds playing now end (within three seconds); true when they did.
  bool quiet() {
    for (int i = 0; i < 30 && heard(); ++i) advance(0.1);
    return !heard();
  }

  Engine engine;

 private:
  static Object* search(Object& object, std::string_view name, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (auto& child : object.children())
      if (Object* found = search(*child, name, includeInactive)) return found;
    return nullptr;
  }
  Key pendingKey_ = Key::None;
};

}  // namespace lamplight::testing
