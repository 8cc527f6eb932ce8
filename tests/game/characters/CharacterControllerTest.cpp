/*
 * Steps a state machine built on the shared character controller at a fixed 60 frames a second,
 * with no engine or scene, and checks the state it reaches, the events it sends and the distance
 * it moves. A test sets parameters through p(), calls run for long enough for the blends to
 * finish, then reads currentState, count or deltaPosition. A new Character is made for each test
 * or table row, so parameters and recorded events do not carry over from one to the next.
 */
#include "game/characters/CharacterController.h"
#include "game/characters/Characters.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/anim/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>

namespace lamplight {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Registration has to come before the lookup. It is repeated for each Character, so it must bear
// being called many times in one process.
std::shared_ptr<const AnimatorController> characterController() {
  registerCharacters();
  return findAnimatorController(kCharacterController);
}

struct Character {
  StateMachine machine{characterController()};
  std::vector<std::string> events;

  AnimatorParameters& p() { return machine.parameters(); }
  void run(float seconds) {
    // Rounds to the nearest whole frame: 0.3 s is 18 frames, where a plain cast could give 17 if
    // the float quotient fell just below 18.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) machine.update(kFrame, [this](const std::string& e) { events.push_back(e); });
  }
  // Counts since the Character was made, not since the last run, so expected numbers add up over
  // several runs.
  size_t count(const std::string& name) const { return std::count(events.begin(), events.end(), name); }
};

TEST(CharacterController, SharedParametersPickTheirStates) {
  struct Case {
    const char* name;
    std::function<void(AnimatorParameters&)> set;
    const char* expected;
  };
  // A row sets only what differs from the defaults. Clearing IsGrounded is what leads to Airborne,
  // so an untouched machine must count as grounded.
  const Case cases[] = {
      {"nothing set", [](AnimatorParameters&) {}, "Locomotion"},
      {"Idle", [](AnimatorParameters& p) { p.setBool("Idle", true); }, "Idle"},
      {"Run", [](AnimatorParameters& p) { p.setBool("Run", true); }, "Run"},
      {"Crouch", [](AnimatorParameters& p) { p.setBool("Crouch", true); }, "Crouch"},
      {"Crouch wins over Run", [](AnimatorParameters& p) { p.setBool("Run", true), p.setBool("Crouch", true); }, "Crouch"},
      {"Disappoint", [](AnimatorParameters& p) { p.setBool("Disappoint", true); }, "Disappointed"},
      {"Victory", [](AnimatorParameters& p) { p.setBool("Victory", true); }, "Victory"},
      {"Disappoint wins over Victory",
       [](AnimatorParameters& p) { p.setBool("Victory", true), p.setBool("Disappoint", true); }, "Disappointed"},
      {"off the ground", [](AnimatorParameters& p) { p.setBool("IsGrounded", false); }, "Airborne"},
      {"moving player", [](AnimatorParameters& p) { p.setFloat("InputMagnitude", 1.5f); }, "Locomotion"},
      {"strafing", [](AnimatorParameters& p) { p.setBool("IsStrafing", true); }, "Strafe"},
      {"sprinting turns free", [](AnimatorParameters& p) { p.setBool("IsStrafing", true), p.setBool("IsSprinting", true); },
       "Locomotion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character character;
    c.set(character.p());
    character.run(1.0f);
    EXPECT_EQ(character.machine.currentState(), c.expected);
    EXPECT_FALSE(character.machine.inTransition());
  }
}

TEST(CharacterController, HiderBotGoesFromRunToSitToCaught) {
  Character bot;
  bot.p().setBool("Run", true);
  bot.run(1.0f);
  EXPECT_EQ(bot.machine.currentState(), "Run");
  EXPECT_GE(bot.count("Step"), 2u);
  // Sit(): Crouch, Idle, Run, Disappoint.
  bot.p().setBool("Crouch", true);
  // No update runs between the two calls, so the machine sees Crouch on and Run off together and
  // never a moment with both cleared.
  bot.p().setBool("Run", false);
  bot.run(0.5f);
  EXPECT_EQ(bot.machine.currentState(), "Crouch");
  // Capt(): clear Idle, Run, Crouch, then Disappoint.
  bot.p().setBool("Crouch", false);
  bot.p().setBool("Disappoint", true);
  bot.run(0.5f);
  EXPECT_EQ(bot.machine.currentState(), "Disappointed");
}

TEST(CharacterController, WaveTriggerPlaysOnceAndReturnsToLocomotion) {
  Character c;
  c.p().setTrigger("Wave");
  c.run(0.5f);
  EXPECT_EQ(c.machine.currentState(), "Wave");
  // Taking the transition must use up the trigger; if it stayed set, the wave could start again
  // after returning to Locomotion.
  EXPECT_FALSE(c.p().isTriggerSet("Wave"));
  c.run(2.0f);
  EXPECT_EQ(c.machine.currentState(), "Locomotion");
}

TEST(CharacterController, VictoryEndsWithOneVictoryCompleteAndReturnsWhenCleared) {
  Character c;
  c.p().setBool("Victory", true);
  // The checks fall at 1.5, 2.5 and 4.5 s after the flag is set, so the event has to come between
  // the first two.
  c.run(1.5f);
  EXPECT_EQ(c.count("VictoryComplete"), 0u);
  c.run(1.0f);
  EXPECT_EQ(c.count("VictoryComplete"), 1u);
  c.run(2.0f);
  EXPECT_EQ(c.count("VictoryComplete"), 1u) << "the clip plays once and holds";
  c.p().setBool("Victory", false);
  c.run(0.5f);
  EXPECT_EQ(c.machine.currentState(), "Locomotion");
}

TEST(CharacterController, JumpsLandBackInLocomotionOrFallWhileAirborne) {
  for (const char* jump : {"Jump", "JumpMove"}) {
    SCOPED_TRACE(jump);
    Character c;
    // The jump is entered by a direct call instead of a parameter. Its 0.1 s fade is over well
    // before the check at 0.3 s.
    ASSERT_TRUE(c.machine.crossFadeInFixedTime(jump, 0.1f));
    c.run(0.3f);
    EXPECT_EQ(c.machine.currentState(), jump);
    c.p().setBool("IsGrounded", false);
    c.run(0.5f);
    EXPECT_EQ(c.machine.currentState(), "Airborne");
    c.p().setBool("IsGrounded", true);
    c.run(0.3f);
    EXPECT_EQ(c.machine.currentState(), "Locomotion");
  }
}

TEST(CharacterController, FootfallsFollowTheBlendedGait) {
  // Sprinting (1.5) uses the sprint stride: two steps per 0.56 s.
  Character c;
  c.p().setFloat("InputMagnitude", 1.5f);
  // Five strides of 0.56 s make 2.8 s, or 168 frames, and two steps in each give the 10 expected
  // below.
  c.run(0.56f * 5);
  EXPECT_EQ(c.count("Step"), 10u);
  // deltaPosition covers the last update alone: 6 m/s over 1/60 s is 0.1 m.
  EXPECT_NEAR(c.machine.deltaPosition().z, 6.0f * kFrame, 1e-4f);
}

TEST(CharacterController, StrafingMovesTheWayTheLocalSpeedsPoint) {
  struct Case {
    glm::vec2 input;  // InputHorizontal, InputVertical
    glm::vec3 velocity;
  };
  // Speed grows in step with the input at 4 m/s for a full push: 0.25 sideways gives 1 m/s along
  // x, and -0.5 forward gives 2 m/s backwards along z.
  const Case cases[] = {
      {{0.0f, 0.0f}, {0, 0, 0}},  {{0.0f, 1.0f}, {0, 0, 4}},  {{0.0f, -0.5f}, {0, 0, -2}},
      {{1.0f, 0.0f}, {4, 0, 0}},  {{-0.5f, 0.0f}, {-2, 0, 0}}, {{0.25f, 0.0f}, {1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.input.x << ", " << k.input.y);
    Character c;
    c.p().setBool("IsStrafing", true);
    c.p().setFloat("InputHorizontal", k.input.x);
    c.p().setFloat("InputVertical", k.input.y);
    c.run(0.5f);
    // Stops here if the state is wrong, since the speeds below are those of Strafe.
    ASSERT_EQ(c.machine.currentState(), "Strafe");
    const glm::vec3 perSecond = c.machine.deltaPosition() / kFrame;
    EXPECT_NEAR(perSecond.x, k.velocity.x, 1e-3f);
    EXPECT_NEAR(perSecond.z, k.velocity.z, 1e-3f);
  }
}

}  // namespace
}  // namespace lamplight
