/*
 * Plays a complete character through PlayerWorld and checks that controller, animator, capsule and
 * rigidbody agree about what it is doing. A test builds the ground, usually a main camera, and
 * then the character, which must exist before the accessors for its components are used. It sets
 * axes or queues keys, runs frames until the motion has settled, and measures over a further
 * stretch, so that starting up does not blur the result. Speeds, jumps and slopes run as tables of
 * named cases; the other behaviours have a test of their own.
 */
#include "PlayerWorld.h"

#include "platform/core/Log.h"

#include <glm/gtx/rotate_vector.hpp>

namespace lamplight {
namespace {

using test::PlayerWorld;

// How far the feet may be from the height of the surface they stand on and still count as resting
// on it.
constexpr float kFeetTolerance = 0.06f;

TEST(PlayerGrounding, GroundedOnAPlatformAirborneOffItsEdgeGroundedAgainBelow) {
  PlayerWorld world;
  world.floor();
  world.box("Platform", {-3, 1, 0}, {6, 2, 6});  // top at y = 2, edge at x = 0
  world.mainCamera({-8, 4, 0}, 90.0f);
  world.character({-2, 2, 0}, 90.0f);

  world.run(0.5);
  EXPECT_TRUE(world.cc().isGrounded);
  EXPECT_LE(world.cc().groundDistance, 0.05f);
  EXPECT_NEAR(world.feet().y, 2.0f, kFeetTolerance);
  EXPECT_TRUE(world.animator().GetBool("IsGrounded"));

  // Walk off the edge along +x, the camera's forward.
  world.setAxis("Vertical", 1.0f);
  // Being airborne is a passing state that is over by the end of the run, so it is collected frame
  // by frame. The animator has a flag of its own, because its copy of the grounded state could
  // fail to follow the controller's.
  bool wasAirborne = false;
  bool animatorSawAirborne = false;
  world.run(4.0, [&] {
    wasAirborne |= !world.cc().isGrounded;
    animatorSawAirborne |= !world.animator().GetBool("IsGrounded");
  });
  EXPECT_TRUE(wasAirborne);
  EXPECT_TRUE(animatorSawAirborne);
  // Past x = 1 the character is clear of the platform's edge at x = 0, so the ground found next is
  // the floor.
  EXPECT_GT(world.feet().x, 1.0f);
  EXPECT_TRUE(world.cc().isGrounded);
  EXPECT_NEAR(world.feet().y, 0.0f, kFeetTolerance);
}

// One row of stick and sprint input with the results it must lead to. The core input is 0.4 of the
// stick, or 1 while sprinting, and the ground speed is that input times moveSpeed: half a stick
// gives 0.2, and 0.2 * 4 = 0.8 metres per second. The magnitude equals the input, plus 0.5 when
// sprinting.
struct SpeedCase {
  const char* name;
  float vertical;
  float sprint;
  float inputZ;
  float moveSpeed;      // what the core settles on
  float groundSpeed;    // metres per second over the ground
  float magnitude;      // the animator's InputMagnitude
  // gtest finds this through the argument's type and prints the case by name instead of dumping
  // its bytes.
  friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }
};

class PlayerSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(PlayerSpeed, StickAndSprintSettleOnTheirSpeedsAndFeedTheAnimator) {
  const SpeedCase& c = GetParam();
  PlayerWorld world;
  world.floor();
  world.mainCamera({0, 3, -5}, 90.0f);
  // The character starts facing +z while the camera looks along +x, so the checks below can pass
  // only if it walks by the camera's heading and turns to match.
  world.character({0, 0, 0}, 0.0f);
  world.run(0.2);

  world.setAxis("Vertical", c.vertical);
  world.setAxis("sprint", c.sprint);
  world.run(2.0);
  EXPECT_FLOAT_EQ(world.cc().input.z, c.inputZ);
  EXPECT_NEAR(world.cc().moveSpeed, c.moveSpeed, 0.05f);
  EXPECT_EQ(world.cc().isSprinting, c.sprint > 0.0f);

  // Measured over a second that starts after two seconds of steady input, so the speeding up is
  // left out. The allowance is 8 percent, which is 0.128 for a speed of 1.6.
  const glm::vec3 from = world.feet();
  world.run(1.0);
  const glm::vec3 to = world.feet();
  EXPECT_NEAR(test::flatSpeed(from, to, 1.0), c.groundSpeed, c.groundSpeed * 0.08f);
  // Movement is relative to the camera, which looks along +x.
  EXPECT_GT(to.x - from.x, 0.9f * glm::length(to - from));
  // And the character has turned to face where it walks.
  EXPECT_GT(world.body().transform().forward().x, 0.95f);

  EXPECT_NEAR(world.animator().GetFloat("InputMagnitude"), c.magnitude, 0.03f);
  // The vertical value leaves out the 0.5 that sprinting adds to the magnitude: 1.5 becomes 1.0
  // for the sprint case, and the other rows are equal in both.
  EXPECT_NEAR(world.animator().GetFloat("InputVertical"), c.magnitude - (c.sprint > 0 ? 0.5f : 0.0f), 0.03f);
  EXPECT_EQ(world.animator().GetBool("IsSprinting"), c.sprint > 0.0f);
}

// The lambda turns the row's name into part of the test's name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSpeed,
    testing::Values(SpeedCase{"HalfStick", 0.5f, 0.0f, 0.2f, 4.0f, 0.8f, 0.2f},
                    SpeedCase{"FullStick", 1.0f, 0.0f, 0.4f, 4.0f, 1.6f, 0.4f},
                    SpeedCase{"SprintButtonStickAtRest", 0.0f, 1.0f, 1.0f, 6.0f, 6.0f, 1.5f},
                    // An axis 2.5 times a full stick gives the core its full input: running.
                    SpeedCase{"FullCoreInput", 2.5f, 0.0f, 1.0f, 4.0f, 4.0f, 1.0f}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST(PlayerCrouch, ShrinksTheCapsuleKeepsTheWalkAndStandsUpOnRelease) {
  PlayerWorld world;
  world.floor();
  world.mainCamera({0, 3, -5}, 0.0f);
  world.character({0, 0, 0});
  const float standHeight = world.input().StandcolHeight;
  world.setAxis("Vertical", 1.0f);
  world.run(1.0);

  world.setAxis("crouch", 1.0f);
  world.setAxis("Vertical", 0.0f);  // ignored while crouching: the walk goes on
  world.run(0.5);
  EXPECT_FLOAT_EQ(world.capsule().height, world.input().CrouchcolHeight);
  EXPECT_FLOAT_EQ(world.capsule().center.y, world.input().CrouchcolCenter);
  EXPECT_TRUE(world.animator().GetBool("Crouch"));
  // The stick was released in the same frame as the crouch began, yet the 0.4 of a full stick is
  // still there: crouching keeps the last movement input instead of reading a new one.
  EXPECT_FLOAT_EQ(world.cc().input.z, 0.4f);
  const glm::vec3 crouchStart = world.feet();
  world.run(0.5);
  // A walk of 0.4 * 4 = 1.6 metres per second covers about 0.8 in this half second, so more than
  // 0.5 shows that it did not merely coast to a stop.
  EXPECT_GT(world.feet().z - crouchStart.z, 0.5f);
  EXPECT_TRUE(world.cc().isGrounded);

  world.setAxis("crouch", 0.0f);
  // A single frame must be enough to restore the capsule and to read the stick again, which has
  // been at zero since the crouch began.
  world.run(PlayerWorld::kFrame);
  EXPECT_FLOAT_EQ(world.capsule().height, standHeight);
  EXPECT_FLOAT_EQ(world.capsule().center.y, world.input().StandcolCenter);
  EXPECT_FALSE(world.animator().GetBool("Crouch"));
  EXPECT_FLOAT_EQ(world.cc().input.z, 0.0f);
}

TEST(PlayerStrafe, TheStrafeKeyKeepsTheCharacterFacingTheCameraWhileItSidesteps) {
  PlayerWorld world;
  world.floor();
  world.mainCamera({0, 3, -5}, 0.0f);
  world.character({0, 0, 0});
  world.run(0.3);

  world.press(Key::Tab);
  // A key press is only queued until the input phase of the next frame, so a frame has to run
  // before the mode can change.
  world.run(PlayerWorld::kFrame);
  EXPECT_TRUE(world.cc().isStrafing());
  world.setAxis("Horizontal", 1.0f);
  world.run(1.5);
  const glm::vec3 from = world.feet();
  world.run(1.0);
  // One second of sidestepping covers the input times the strafe running speed, so the distance
  // can be compared with a speed directly.
  EXPECT_NEAR(world.feet().x - from.x, 0.4f * world.cc().strafeSpeed.runningSpeed, 0.15f);
  EXPECT_GT(world.body().transform().forward().z, 0.98f);
  EXPECT_TRUE(world.animator().GetBool("IsStrafing"));
  EXPECT_NEAR(world.animator().GetFloat("InputHorizontal"), 0.4f, 0.03f);
  EXPECT_NEAR(world.animator().GetFloat("InputVertical"), 0.0f, 0.03f);

  // Strafing off again: the character turns to walk where it goes.
  world.release(Key::Tab);
  // The key works as a toggle. The release takes effect at once while this press waits for the
  // next frame, so the key is up before it goes down again.
  world.press(Key::Tab);
  world.run(1.0);
  EXPECT_FALSE(world.cc().isStrafing());
  EXPECT_GT(world.body().transform().forward().x, 0.98f);
}

// A jump made from standing or from walking, with the animator state it must enter. A full stick
// gives 0.4 of the air speed of 5, hence 2 metres per second.
struct JumpCase {
  const char* name;
  float vertical;
  const char* state;
  float airSpeed;  // horizontal, while airborne: the stick's share of airSpeed
  friend void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }
};

class PlayerJump : public testing::TestWithParam<JumpCase> {};

TEST_P(PlayerJump, PushesUpForTheJumpTimeSteersInTheAirAndLands) {
  const JumpCase& c = GetParam();
  PlayerWorld world;
  world.floor();
  world.mainCamera({0, 3, -5}, 0.0f);
  world.character({0, 0, 0});
  world.setAxis("Vertical", c.vertical);
  world.run(1.0);
  // Asserted, because if jumping is not allowed here the key does nothing and the checks after it
  // would say nothing about the jump.
  ASSERT_TRUE(world.input().JumpConditions());
  const glm::vec3 takeOff = world.feet();

  world.press(Key::Space);
  world.run(PlayerWorld::kFrame);
  world.release(Key::Space);
  EXPECT_TRUE(world.cc().isJumping);
  EXPECT_EQ(world.animator().currentStateName(), c.state);

  // While the push lasts, every physics step sets the rise speed to jumpHeight;
  // the step's gravity then takes off at most one step's worth.
  const float oneStep = 20.0f * 0.02f;
  // The push may end within this quarter second, so the rise speed is checked only in frames where
  // it is still on. The tolerance is one step of gravity, 20 * 0.02 = 0.4.
  world.run(0.25, [&] {
    if (world.cc().isJumping) {
      EXPECT_NEAR(world.rigidbody().velocity().y, world.cc().jumpHeight, oneStep);
    }
  });
  float peak = 0.0f;
  float speedAtPeak = 0.0f;
  bool leftGround = false;
  // The horizontal speed is noted at the highest point seen so far, where the feet are clear of
  // the ground and only steering in the air sets it. The last value kept belongs to the peak.
  world.run(2.0, [&] {
    if (world.feet().y > peak) {
      peak = world.feet().y;
      const glm::vec3 v = world.rigidbody().velocity();
      speedAtPeak = glm::length(glm::vec2(v.x, v.z));
    }
    leftGround |= !world.cc().isGrounded;
  });
  EXPECT_TRUE(leftGround);
  EXPECT_FALSE(world.cc().isJumping);
  EXPECT_GT(peak, 1.0f);
  EXPECT_NEAR(speedAtPeak, c.airSpeed, 0.25f);
  EXPECT_TRUE(world.cc().isGrounded);
  EXPECT_NEAR(world.feet().y, 0.0f, kFeetTolerance);
  // Only the standing jump comes down where it started; the walking one travels forward while in
  // the air.
  if (c.vertical == 0.0f) {
    EXPECT_LT(glm::distance(world.feet(), takeOff), 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerJump,
                         testing::Values(JumpCase{"Standing", 0.0f, "Jump", 0.0f},
                                         JumpCase{"Walking", 1.0f, "JumpMove", 0.4f * 5.0f}),
                         [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
  friend void PrintTo(const SlopeCase& c, std::ostream* out) { *out << c.name; }
};

class PlayerSlope : public testing::TestWithParam<SlopeCase> {};

TEST_P(PlayerSlope, WalkableSlopesAreClimbedAndSteepOnesStopTheCharacter) {
  const SlopeCase& c = GetParam();
  PlayerWorld world;
  world.floor();
  // A ramp rising along +z whose low edge meets the floor at z = 1.
  const float length = 8.0f;
  const float thickness = 0.5f;
  const glm::vec3 lowEdge(0, 0, 1);
  // A negative turn about x lifts +z upward: at 20 degrees the surface runs along (0, 0.34, 0.94).
  // The box is placed by its centre, so it goes half a length up the slope and half a thickness
  // below the surface, which puts the upper low edge exactly on the floor at z = 1.
  const glm::vec3 alongSurface = glm::rotateX(glm::vec3(0, 0, 1), glm::radians(-c.degrees));
  const glm::vec3 surfaceUp = glm::rotateX(glm::vec3(0, 1, 0), glm::radians(-c.degrees));
  world.box("Ramp", lowEdge + alongSurface * (length / 2) - surfaceUp * (thickness / 2), {4, thickness, length},
            {-c.degrees, 0, 0});
  world.mainCamera({0, 3, -5}, 0.0f);
  world.character({0, 0, 0});
  world.run(0.3);

  world.setAxis("Vertical", 1.0f);
  world.run(3.0);
  if (c.climbs) {
    // At 20 degrees a height of 1 takes about 2.9 units of ramp, so the character has really
    // climbed and not just stepped onto the edge.
    EXPECT_GT(world.feet().y, 1.0f);
    EXPECT_FALSE(world.cc().stopMove);
    // Let go on the slope: the grip material holds the character where it stands.
    world.setAxis("Vertical", 0.0f);
    world.run(1.0);
    EXPECT_EQ(world.capsule().material, world.cc().maxFrictionPhysics);
    const glm::vec3 resting = world.feet();
    world.run(2.0);
    // Measured after a second of rest, so that only a slow slide down the slope could still move
    // it.
    EXPECT_LT(glm::distance(world.feet(), resting), 0.05f);
  } else {
    // The feet stay short of the ramp's low edge at z = 1. The stick is still at full, so the zero
    // animator values show that being stopped overrides the input, and jumping is refused as well.
    EXPECT_LT(world.feet().y, 0.3f);
    EXPECT_LT(world.feet().z, 1.0f);
    EXPECT_TRUE(world.cc().stopMove);
    EXPECT_NEAR(world.animator().GetFloat("InputMagnitude"), 0.0f, 0.02f);
    EXPECT_NEAR(world.animator().GetFloat("InputVertical"), 0.0f, 0.02f);
    EXPECT_FALSE(world.input().JumpConditions());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSlope,
                         testing::Values(SlopeCase{"Gentle20", 20.0f, true}, SlopeCase{"Steep76", 76.0f, false},
                                         SlopeCase{"Wall80", 80.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST(PlayerVictory, HoldsTheCharacterUntilTheVictoryClipEnds) {
  PlayerWorld world;
  world.floor();
  world.mainCamera({0, 3, -5}, 0.0f);
  world.character({0, 0, 0});
  world.setAxis("Vertical", 1.0f);
  world.run(1.0);

  // What the view cone and the match do on a catch.
  world.input().ShowVictory();
  // The stick is let go while the victory runs. That separates the input kept from before, still
  // 0.4, from what is read anew once control returns.
  world.engine.input().setAxis("Vertical", 0.0f);
  world.engine.input().setAxis("sprint", 0.0f);
  world.engine.input().setAxis("crouch", 0.0f);
  EXPECT_EQ(world.rigidbody().constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(world.animator().GetBool("Victory"));
  EXPECT_FLOAT_EQ(world.cc().input.z, 0.4f);  // movement input is ignored, not cleared

  const glm::vec3 held = world.feet();
  world.run(0.3);
  EXPECT_LT(glm::distance(world.feet(), held), 0.02f);
  EXPECT_EQ(world.animator().currentStateName(), "Victory");

  // The clip's closing event calls VictoryComplete on the character.
  world.run(6.0);
  EXPECT_FALSE(world.input().Victory);
  EXPECT_FALSE(world.animator().GetBool("Victory"));
  // Rotation stays frozen after the hold, so the body can move again but physics cannot tip it
  // over.
  EXPECT_EQ(world.rigidbody().constraints, RigidbodyConstraints::FreezeRotation);
  world.run(0.2);
  // The old 0.4 is replaced by the resting stick, which shows that movement input is being read
  // once more.
  EXPECT_FLOAT_EQ(world.cc().input.z, 0.0f);
}

TEST(PlayerInput, WithoutAMainCameraWalksAlongTheWorldAxesAndSaysSo) {
  PlayerWorld world;
  world.floor();
  world.character({0, 0, 0}, 90.0f);
  log::Capture capture;
  const std::string missing = "Missing a Camera with the tag MainCamera, please add one.";
  world.setAxis("Horizontal", 1.0f);
  world.run(1.0);
  // A second of frames has passed without a camera, so the message is tied to the change and not
  // to the frame.
  EXPECT_EQ(capture.count(missing), 1u) << "said once, not every frame";
  EXPECT_GT(world.feet().x, 0.8f);
  EXPECT_NEAR(world.feet().z, 0.0f, 0.05f);
  // Said again, once, each time a camera that was found goes missing.
  Camera& camera = world.mainCamera({0, 2, -5}, 0.0f);
  // These frames let the input find the camera. Only a camera that was found can go missing again
  // and bring the second message.
  world.run(0.2);
  EXPECT_EQ(capture.count(missing), 1u);
  world.engine.destroyImmediate(camera.object());
  world.run(1.0);
  EXPECT_EQ(capture.count(missing), 2u);
}

}  // namespace
}  // namespace lamplight
