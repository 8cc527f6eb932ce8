/*
 * Exercises a set of named animator parameters: typed values and defaults, warnings for misuse,
 * and floats that approach their target over time. Parameters have to be declared with a type
 * before use, and a set under an unknown name or the wrong type is ignored with a warning. The
 * damping tests feed in frame times by hand, so no engine or clock is involved.
 */
#include "platform/anim/AnimatorParameters.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

// Defaults are given as floats whatever the type, so 1.0f makes IsGrounded start true. The others
// start at false, unset or zero.
AnimatorParameters someParameters() {
  AnimatorParameters p;
  p.declare("Run", ParameterType::Bool);
  p.declare("IsGrounded", ParameterType::Bool, 1.0f);
  p.declare("Wave", ParameterType::Trigger);
  p.declare("InputMagnitude", ParameterType::Float);
  return p;
}

TEST(AnimatorParameters, ValuesKeepTheirTypeAndDefaults) {
  AnimatorParameters p = someParameters();
  EXPECT_TRUE(p.getBool("IsGrounded"));
  EXPECT_FALSE(p.getBool("Run"));
  p.setBool("Run", true);
  EXPECT_TRUE(p.getBool("Run"));
  p.setFloat("InputMagnitude", 1.5f);
  EXPECT_EQ(p.getFloat("InputMagnitude"), 1.5f);
  p.setTrigger("Wave");
  EXPECT_TRUE(p.isTriggerSet("Wave"));
  p.resetTrigger("Wave");
  EXPECT_FALSE(p.isTriggerSet("Wave"));
}

TEST(AnimatorParameters, MisusedNamesChangeNothingAndWarnOncePerName) {
  AnimatorParameters p = someParameters();
  log::Capture capture;
  p.setBool("InputMagnitude", true);  // a float, not a bool
  // Repeated so that the count of one below proves the warning is given once per name and not once
  // per call.
  p.setBool("InputMagnitude", true);
  p.setFloat("Jumping", 1.0f);  // unknown
  p.setTrigger("Run");
  EXPECT_EQ(p.getFloat("InputMagnitude"), 0.0f);
  EXPECT_FALSE(p.getBool("Run"));
  EXPECT_EQ(capture.count("Animator parameter 'InputMagnitude' is not a bool."), 1u);
  EXPECT_EQ(capture.count("Animator parameter 'Jumping' does not exist."), 1u);
  EXPECT_EQ(capture.count("Animator parameter 'Run' is not a trigger."), 1u);
}

// The damped form is called every frame with the frame's time, as the locomotion
// code feeds "InputMagnitude" with its animation smoothing.
float dampFor(float seconds, float frame, float target, float dampTime) {
  AnimatorParameters p = someParameters();
  // The tolerance stops float rounding from adding a step: 0.2 s takes 6 steps at 30 frames a
  // second and 24 at 120.
  for (float t = 0.0f; t < seconds - 1e-6f; t += frame) p.setFloat("InputMagnitude", target, dampTime, frame);
  return p.getFloat("InputMagnitude");
}

TEST(AnimatorParameters, DampedFloatConvergesWithoutOvershootAtAnyFrameRate) {
  AnimatorParameters p = someParameters();
  float previous = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    p.setFloat("InputMagnitude", 1.0f, 0.2f, 1.0f / 60.0f);
    const float now = p.getFloat("InputMagnitude");
    // Never falling and never passing 1 together rule out overshoot and ringing.
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  // 120 frames are 2 s, ten times the damping time, so the value has practically arrived.
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
  // Half-way through the settling, 30 and 120 frames a second agree closely.
  EXPECT_NEAR(dampFor(0.2f, 1.0f / 30.0f, 1.0f, 0.2f), dampFor(0.2f, 1.0f / 120.0f, 1.0f, 0.2f), 0.02f);
  // After exactly one damping time the value must be clearly under way but not yet there.
  EXPECT_GT(dampFor(0.2f, 1.0f / 60.0f, 1.0f, 0.2f), 0.4f);
  EXPECT_LT(dampFor(0.2f, 1.0f / 60.0f, 1.0f, 0.2f), 0.9f);
  // Zero damping, or a direct set, lands at once.
  EXPECT_EQ(dampFor(1.0f / 60.0f, 1.0f / 60.0f, 0.7f, 0.0f), 0.7f);
}

}  // namespace
}  // namespace lamplight
