/*
 * Runs Animator components inside a real Engine and checks what reaches the rest of an object:
 * events, pose, root motion and state changes. Controllers are found by name in a global registry,
 * so the fixture registers the component types and test controllers before a test attaches an
 * animator. Time moves only through engine frames, from which the animator advances once a frame
 * or, in physics mode, once a fixed step. Results are read back from the animator, the object's
 * transform and small listener components.
 */
#include "TestClips.h"

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/scene_io/TypeRegistry.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::markerClip;

// An eighth of a second is exact in binary, so adding frames up gives no rounding drift at
// footfalls and fade ends.
constexpr double kFrame = 1.0 / 8.0;

// Rounds to the nearest whole number of frames, so a time that is not a multiple of the frame is
// not reached exactly.
void run(Engine& engine, double seconds, double frame = kFrame) {
  const int frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i) engine.frame(frame);
}

// Takes the animation events the way the game's behaviours do: as described operations.
class EventListener : public Component {
 public:
  int steps = 0;
  void Step() { ++steps; }
  // The name given here is what an animation event is matched against, so it must equal the event
  // name in the clip.
  static void describe(Describer<EventListener>& d) { d.operation("Step", &EventListener::Step); }
};

// Takes over root motion by implementing onAnimatorMove, and records what the animator offers
// during the call. It adds up the steps but leaves the transform alone.
class RootMotionTaker : public Component {
 public:
  glm::vec3 moved{0.0f};
  glm::vec3 rootSeen{0.0f};
  int calls = 0;
  bool duringFixedStep = false;
  void onAnimatorMove() override {
    Animator* animator = getComponent<Animator>();
    moved += animator->deltaPosition();
    rootSeen = animator->rootPosition();
    duringFixedStep = engine().clock().inFixedStep();
    ++calls;
  }
};

// Walks forward at 2 units a second and turns 90 degrees a second; footfalls at a
// quarter and three quarters of each one-second pass.
void addTestControllers() {
  // The registry outlives each test while the fixture is built anew for every one, so a static
  // initializer adds the controllers just once per process.
  static const bool added = [] {
    // Copied out of the shared clip so that the root motion can be set before it is shared again
    // as const.
    Clip walk = *markerClip("walk", 1.0f, 1.0f, true, {{0.25f, "Step"}, {0.75f, "Step"}});
    walk.rootVelocity = {0.0f, 0.0f, 2.0f};
    walk.rootTurnRate = 90.0f;
    auto c = std::make_shared<AnimatorController>();
    c->state("Walk", Motion(std::make_shared<const Clip>(walk)));
    c->state("Rest", Motion(markerClip("rest", 2.0f)));
    addAnimatorController("TestWalk", c);
    return true;
  }();
  (void)added;
}

struct AnimatorTest : ::testing::Test {
  AnimatorTest() {
    registerAnimComponents();
    TypeRegistry::global().add<EventListener>("EventListener");
    addTestControllers();
  }
  // The controller is named after the component has been added but before any frame runs, so the
  // first update already finds it.
  Animator& make(const std::string& controller, Object& on) {
    auto& animator = on.addComponent<Animator>();
    animator.controller = controller;
    return animator;
  }
  Engine engine;
  Object& character = engine.createObject("Character");
};

TEST_F(AnimatorTest, FootfallsCallStepOnEveryComponentOncePerFootfall) {
  auto& listener = character.addComponent<EventListener>();
  auto& second = character.addComponent<EventListener>();
  make("TestWalk", character);
  run(engine, 4.0);
  // Four passes of one second with two footfalls each make 8, and each listener gets all of them.
  EXPECT_EQ(listener.steps, 8);
  EXPECT_EQ(second.steps, 8);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndResumesWhereItStopped) {
  auto& animator = make("TestWalk", character);
  run(engine, 0.5);
  animator.setEnabled(false);
  // Pose and time are both noted, because either could go on changing without the other.
  const float heldAt = animator.pose().hipOffset.x;
  const float timeAt = animator.normalizedTime();
  animator.SetBool("Anything", true);  // parameters may still be set (and warn when unknown)
  run(engine, 2.0);
  EXPECT_EQ(animator.pose().hipOffset.x, heldAt);
  EXPECT_EQ(animator.normalizedTime(), timeAt);
  animator.setEnabled(true);
  run(engine, 0.25);
  // Only the quarter second since enabling counts. The 2 s spent disabled are not caught up.
  EXPECT_NEAR(animator.normalizedTime(), timeAt + 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, TimeScaleZeroAndSpeedScaleTheAnimatorsTime) {
  auto& animator = make("TestWalk", character);
  animator.speed = 2.0f;
  run(engine, 0.25);
  // At speed 2, a quarter second of game time covers half of the one-second clip.
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
  engine.clock().setTimeScale(0.0f);
  run(engine, 1.0);
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, RootMotionGoesToOnAnimatorMoveWhichKeepsTheTransformItsOwn) {
  auto& taker = character.addComponent<RootMotionTaker>();
  auto& animator = make("TestWalk", character);
  animator.applyRootMotion = true;
  // The clip walks along its own +z, so a yaw of 90 degrees makes world +x the expected direction.
  character.transform().setEulerAngles({0, 90, 0});  // facing +x
  engine.frame(kFrame);
  EXPECT_EQ(taker.calls, 1);
  // Forward in world space (+x), bent a little by the step's own turn.
  EXPECT_NEAR(glm::length(taker.moved), 2.0f * kFrame, 1e-5f);
  // One frame turns 11.25 degrees. The limit of 0.99 allows a bend of about 8, so motion pointed
  // along the heading at the end of the step would fail.
  EXPECT_GT(taker.moved.x, 0.99f * 2.0f * kFrame);
  EXPECT_EQ(taker.rootSeen, taker.moved);
  EXPECT_NEAR(glm::degrees(glm::angle(animator.deltaRotation())), 90.0f * kFrame, 1e-3f);
  // Even with applyRootMotion on, the presence of a taker means the animator does not move the
  // object itself.
  EXPECT_EQ(character.transform().position(), glm::vec3(0.0f));
}

TEST_F(AnimatorTest, WithoutATakerApplyRootMotionMovesTheObject) {
  for (bool apply : {true, false}) {
    SCOPED_TRACE(apply);
    Object& walker = engine.createObject("Walker");
    auto& animator = make("TestWalk", walker);
    animator.applyRootMotion = apply;
    run(engine, 1.0);
    if (apply) {
      // A quarter turn while walking 2 units: along a quarter circle of radius 4/pi.
      const float r = 4.0f / glm::pi<float>();
      // A quarter of a circle with radius 4/pi is 2 units long, which matches one second at 2
      // units a second. Starting along +z and turning toward +x ends at (r, r).
      EXPECT_NEAR(walker.transform().position().x, r, 0.02f);
      EXPECT_NEAR(walker.transform().position().z, r, 0.02f);
      EXPECT_NEAR(walker.transform().eulerAngles().y, 90.0f, 1e-2f);
    } else {
      EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f));
    }
    // Both passes share one engine, so the first walker is removed before the second is made.
    engine.destroy(walker);
    engine.frame(kFrame);
  }
}

TEST_F(AnimatorTest, AnimatePhysicsAdvancesInFixedStepsBeforeThePhysicsStep) {
  auto& taker = character.addComponent<RootMotionTaker>();
  auto& animator = make("TestWalk", character);
  animator.updateMode = AnimatorUpdateMode::AnimatePhysics;
  // Shorter than a fixed step, so nothing may advance yet. The time is carried over to the next
  // frame.
  engine.frame(0.01);
  EXPECT_EQ(animator.normalizedTime(), 0.0f);
  EXPECT_EQ(taker.calls, 0);
  engine.frame(0.05);  // 0.06 in all: three fixed steps
  EXPECT_NEAR(animator.normalizedTime(), 0.06f, 1e-5f);
  EXPECT_EQ(taker.calls, 3);
  EXPECT_TRUE(taker.duringFixedStep);
  // Three steps of 0.02 s at 2 units a second give 0.12 units.
  EXPECT_NEAR(glm::length(taker.moved), 0.12f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeAndPlayReachTheirStates) {
  auto& animator = make("TestWalk", character);
  // The fade lasts exactly two frames, so the first check falls inside it and the second at its
  // end.
  animator.CrossFadeInFixedTime("Rest", 0.25f);
  engine.frame(kFrame);
  EXPECT_TRUE(animator.isInTransition());
  // The destination counts as the current state from the start of the fade.
  EXPECT_EQ(animator.currentStateName(), "Rest");
  engine.frame(kFrame);
  EXPECT_FALSE(animator.isInTransition());
  // The rest clip is marked by a hip height of 2, so an exact match means nothing of the walk is
  // left in the blend.
  EXPECT_EQ(animator.pose().hipOffset.y, 2.0f);
  animator.Play("Walk");
  // Play takes effect at once, without a frame in between.
  EXPECT_EQ(animator.currentStateName(), "Walk");
  EXPECT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnUnknownControllerIsReportedOnceAndLeavesTheAnimatorInert) {
  // Must exist before the scene is loaded to catch a warning given at any point from there on.
  log::Capture capture;
  auto& scenes = engine.service<SceneManager>();
  auto result = scenes.loadSceneText(R"({"objects": [
    {"name": "Bot", "components": [{"type": "Animator", "controller": "Nobody"}]}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  auto* animator = engine.find("Bot")->getComponent<Animator>();
  // These calls come before the first frame and must do no harm on an animator without a
  // controller.
  animator->SetBool("Run", true);
  animator->CrossFadeInFixedTime("Run", 0.1f);
  // Four frames, so a warning repeated on every update would push the count above one.
  run(engine, 0.5);
  EXPECT_FALSE(animator->hasController());
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_EQ(capture.count("Animator on 'Bot' names unknown controller 'Nobody'."), 1u);
}

}  // namespace
}  // namespace lamplight
