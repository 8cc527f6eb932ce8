#pragma once

#include "game/player/FollowCameraRig.h"
#include "game/player/vThirdPersonController.h"
#include "game/player/vThirdPersonInput.h"
#include "game/registry/GameComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/SceneManager.h"
#include "support/AssetsDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace lamplight::test {

// A headless engine on the real assets with a character from the real template on
// static box geometry, seen by a main camera; the step is one 60th of a second.
class PlayerWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  PlayerWorld() {
    registerAllComponents();
    const std::string problem = engine.service<SceneManager>().open(test::assetsDir());
    if (!problem.empty()) throw std::runtime_error(problem);
    // Key presses land in the input phase, after the frame has cleared last frame's.
    engine.onPhase(Phase::Input, 50, [this] {
      for (Key key : pendingKeys_) engine.input().pressKey(key);
      pendingKeys_.clear();
    });
  }

  // A static box of full edge lengths `size`, turned by Euler degrees.
  Object& box(const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec3 euler = {0, 0, 0}) {
    Object& made = engine.createObject(name);
    made.transform().setPosition(center);
    made.transform().setEulerAngles(euler);
    made.addComponent<BoxCollider>().setSize(size);
    return made;
  }
  // Ground whose top is y = 0.
  Object& floor() { return box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

  // The main camera, looking along `heading` degrees, which becomes "forward" for the stick.
  Camera& mainCamera(glm::vec3 position, float heading) {
    Object& made = engine.createObject("Main Camera");
    made.setTag("MainCamera");
    made.transform().setPosition(position);
    made.transform().setEulerAngles({10.0f, heading, 0.0f});
    return made.addComponent<Camera>();
  }

  // The player's character from its template, standing at `feet` and facing `heading`.
  Object& character(glm::vec3 feet, float heading = 0.0f, const std::string& templateName = "PlayerHider") {
    Object* made = engine.service<SceneManager>().instantiate(templateName);
    if (!made) throw std::runtime_error("template " + templateName + " did not load");
    made->transform().setPosition(feet);
    made->transform().setEulerAngles({0.0f, heading, 0.0f});
    body_ = made;
    return *made;
  }

  Object& body() const { return *body_; }
  vThirdPersonController& cc() const { return *body_->getComponent<vThirdPersonController>(); }
  vThirdPersonInput& input() const { return *body_->getComponent<vThirdPersonInput>(); }
  Animator& animator() const { return *body_->getComponent<Animator>(); }
  CapsuleCollider& capsule() const { return *body_->getComponent<CapsuleCollider>(); }
  Rigidbody& rigidbody() const { return *body_->getComponent<Rigidbody>(); }
  glm::vec3 feet() const { return body_->transform().position(); }

  void setAxis(const char* name, float value) { engine.input().setAxis(name, value); }
  void press(Key key) { pendingKeys_.push_back(key); }
  void release(Key key) { engine.input().releaseKey(key); }

  // Runs frames for `seconds`, calling `each` after every frame.
  void run(double seconds, const std::function<void()>& each = {}) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
      engine.frame(kFrame);
      if (each) each();
    }
  }

  Engine engine;

 private:
  Ref<Object> body_;
  std::vector<Key> pendingKeys_;
};

inline float flatSpeed(glm::vec3 from, glm::vec3 to, double seconds) {
  return glm::length(glm::vec2(to.x - from.x, to.z - from.z)) / static_cast<float>(seconds);
}

}  // namespace lamplight::test
