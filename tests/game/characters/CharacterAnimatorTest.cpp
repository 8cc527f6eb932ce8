/*
 * Runs the "Character" animator controller in a bare engine and checks its states and the events
 * its clips send. The fixture registers the component types, a test sets a bool on the animator
 * and runs frames, and EventListener on the same object counts the events that arrive. One test
 * adds the components in code, the other loads them from scene text.
 */
#include "game/characters/CharacterController.h"
#include "game/characters/Characters.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/scene_io/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void run(Engine& engine, double seconds) {
  // Rounded rather than cut off, because a quotient that falls just short of a whole number would
  // lose a frame.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.frame(kFrame);
}

// Takes the character's clip events as the game's behaviours do: as described operations.
class EventListener : public Component {
 public:
  int steps = 0;
  int victories = 0;
  void Step() { ++steps; }
  // As the player's input layer does at the end of the victory pose.
  void VictoryComplete() {
    ++victories;
    getComponent<Animator>()->SetBool("Victory", false);
  }
  static void describe(Describer<EventListener>& d) {
    // Events find their method by these names, so they must match the names used in the clips.
    d.operation("Step", &EventListener::Step).operation("VictoryComplete", &EventListener::VictoryComplete);
  }
};

struct CharacterAnimator : ::testing::Test {
  CharacterAnimator() {
    registerAnimComponents();
    registerCharacters();
    TypeRegistry::global().add<EventListener>("EventListener");
  }
  Animator& make(const std::string& controller, Object& on) {
    auto& animator = on.addComponent<Animator>();
    animator.controller = controller;
    return animator;
  }
  // The engine is declared first because the character is created from it.
  Engine engine;
  Object& character = engine.createObject("Character");
};

TEST_F(CharacterAnimator, VictoryCompleteReachesTheCharacterOncePerVictory) {
  auto& listener = character.addComponent<EventListener>();
  auto& animator = make("Character", character);
  animator.SetBool("Victory", true);
  // Four seconds leave time for the pose to end and for a wrongly repeated event to show. The
  // listener clears the bool, which lets the animator return to Locomotion.
  run(engine, 4.0);
  EXPECT_EQ(listener.victories, 1);
  EXPECT_FALSE(animator.GetBool("Victory"));
  EXPECT_EQ(animator.currentStateName(), "Locomotion");
  animator.SetBool("Victory", true);
  run(engine, 4.0);
  EXPECT_EQ(listener.victories, 2);
}

TEST_F(CharacterAnimator, SceneFilesNameTheCharacterControllerWithItsFootfalls) {
  auto& scenes = engine.service<SceneManager>();
  auto result = scenes.loadSceneText(R"({"objects": [
    {"name": "Bot", "components": [
      {"type": "Animator", "controller": "Character", "applyRootMotion": true, "updateMode": "AnimatePhysics", "speed": 1.5},
      {"type": "EventListener"}]}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  auto* animator = engine.find("Bot")->getComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->applyRootMotion);
  EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::AnimatePhysics);
  EXPECT_EQ(animator->speed, 1.5f);
  EXPECT_TRUE(animator->hasController());
  animator->SetBool("Run", true);
  run(engine, 1.0);
  EXPECT_EQ(animator->currentStateName(), "Run");
  // Only the presence of footfalls is checked, as their number depends on the clip and the speed.
  EXPECT_GT(engine.find("Bot")->getComponent<EventListener>()->steps, 0);
}

}  // namespace
}  // namespace lamplight
