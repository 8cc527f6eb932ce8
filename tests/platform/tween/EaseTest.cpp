/*
 * Checks the values ease() returns: at, beyond and close to both ends for the curves in
 * kAllCurves, then at chosen inner points for some of them. The ends are compared exactly, the
 * rest within a tolerance or by direction.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

namespace lamplight {
namespace {

// Listed by hand, so a curve added to Ease is covered by the end checks only once it is added here
// too.
constexpr std::array kAllCurves{
    Ease::Linear,    Ease::QuadIn,     Ease::QuadOut,      Ease::QuadInOut,  Ease::CubicIn,   Ease::CubicOut,
    Ease::CubicInOut, Ease::QuartIn,   Ease::QuartOut,     Ease::QuartInOut, Ease::SineIn,    Ease::SineOut,
    Ease::SineInOut, Ease::ExpoIn,     Ease::ExpoOut,      Ease::ExpoInOut,  Ease::BackIn,    Ease::BackOut,
    Ease::BackInOut, Ease::ElasticIn,  Ease::ElasticOut,   Ease::ElasticInOut, Ease::BounceIn, Ease::BounceOut,
    Ease::BounceInOut,
};

TEST(Ease, EveryCurveStartsAndEndsExactlyAndStaysContinuousNearTheEnds) {
  for (Ease curve : kAllCurves) {
    SCOPED_TRACE(static_cast<int>(curve));
    EXPECT_EQ(ease(curve, 0.0f), 0.0f);
    EXPECT_EQ(ease(curve, 1.0f), 1.0f);
    // Time outside 0 to 1 is held to the nearer end: -0.5 gives the start value and 2 the end
    // value.
    EXPECT_EQ(ease(curve, -0.5f), 0.0f);
    EXPECT_EQ(ease(curve, 2.0f), 1.0f);
    // Pinning the ends must not hide a jump: the curves run close to them.
    EXPECT_NEAR(ease(curve, 0.001f), 0.0f, 0.02f);
    EXPECT_NEAR(ease(curve, 0.999f), 1.0f, 0.02f);
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease curve;
    float t;
    float expected;
  };
  // QuadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125, and CubicOut at 0.5 is 1 - 0.5 cubed = 0.875.
  // BounceOut first touches 1 at t = 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::QuadIn, 0.5f, 0.25f},    {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f}, {Ease::CubicIn, 0.5f, 0.125f}, {Ease::CubicOut, 0.5f, 0.875f},
      {Ease::CubicInOut, 0.5f, 0.5f}, {Ease::SineInOut, 0.5f, 0.5f},  {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-5f);
  }
  // Back pulls behind the start first; elastic overshoots the end.
  EXPECT_LT(ease(Ease::BackIn, 0.2f), 0.0f);
  EXPECT_GT(ease(Ease::BackOut, 0.8f), 1.0f);
  // Sampling in steps of 0.01 finds the overshoot without assuming where the peak lies.
  float highest = 0.0f;
  for (float t = 0.0f; t < 1.0f; t += 0.01f) highest = std::max(highest, ease(Ease::ElasticOut, t));
  EXPECT_GT(highest, 1.0f);
}

}  // namespace
}  // namespace lamplight
