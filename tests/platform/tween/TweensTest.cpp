/*
 * Runs tweens through whole engine frames and checks the values they write, when they complete and
 * what ends them early. A test starts a tween on the Tweens service, chains options such as delay,
 * loop or curve onto the returned handle, advances time with run() or single frames, then reads
 * the transform or gauge. Each test gets its own Engine from the fixture, so neither tweens nor
 * clock settings carry over to the next.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

// Binary fractions keep the sums exact, so "after n frames" means what it says.
constexpr double kFrame = 1.0 / 8.0;

// Steps whole frames: 0.5 seconds is 4 frames, and a length that is no multiple of an eighth
// rounds up, so 0.3 gives 3. The small margin keeps a rounding error in t from adding a frame.
void run(Engine& engine, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
}

class Gauge : public Component {
 public:
  float fill = 0.0f;
  int writes = 0;
  void set(float value) {
    fill = value;
    ++writes;
  }
};

// The order of the members matters: the service and the object come from the engine, and the
// transform from the object. Once a test destroys the object, t must not be used.
struct TweenFixture : ::testing::Test {
  Engine engine;
  Tweens& tweens = engine.service<Tweens>();
  Object& object = engine.createObject("Panel");
  Transform& t = object.transform();
};

using TransformTweens = TweenFixture;

TEST_F(TransformTweens, MoveLocalPassesThroughAndLandsExactly) {
  t.setLocalPosition({1, 2, 3});
  tweens.moveLocal(t, {-814.3f, 0.7f, 11.1f}, 1.0f);
  run(engine, 0.5);
  // Half-way from 1 to -814.3 is -406.65; a tolerance is allowed in mid-flight but not at the
  // landing below.
  EXPECT_NEAR(t.localPosition().x, (1 - 814.3f) / 2, 1e-3f);
  run(engine, 0.5);
  EXPECT_EQ(t.localPosition(), glm::vec3(-814.3f, 0.7f, 11.1f));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TransformTweens, OneAxisTweensLeaveTheOtherAxesToOthers) {
  t.setLocalPosition({5, 0.291f, 7});
  tweens.moveLocalY(t, 4.0f, 1.0f);
  // The x tween ends at 0.5 seconds and the y tween at 1.0, so both are over after the 1.25
  // seconds run here. Had either kept the whole starting position and written it back, z would
  // return to 7.
  tweens.moveLocalX(t, -1320.0f, 0.5f);
  run(engine, 0.25);
  t.setLocalPosition({t.localPosition().x, t.localPosition().y, 9.0f});  // someone else moves z
  run(engine, 1.0);
  EXPECT_EQ(t.localPosition(), glm::vec3(-1320.0f, 4.0f, 9.0f));
}

TEST_F(TransformTweens, MoveIsInWorldSpaceUnderAMovedParent) {
  Object& child = engine.createObject("Line", &object);
  t.setPosition({100, 0, 0});
  child.transform().setLocalPosition({1, 1, 0});
  tweens.move(child.transform(), {0, 50, 3}, 1.0f);
  run(engine, 1.0);
  EXPECT_EQ(child.transform().position(), glm::vec3(0, 50, 3));
  // With the parent at x = 100, a world x of 0 means a local x of 0 - 100 = -100.
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(-100, 50, 3));
}

TEST_F(TransformTweens, ScaleIsUniformFromWhateverScaleItStartsAt) {
  t.setLocalScale({0.0f, 2.0f, 1.0f});
  // The axes start at 0, 2 and 1, so each covers a different distance, and BackOut overshoots on
  // the way; all three must still end on exactly 1.
  tweens.scale(t, 1.0f, 0.5f).setEase(Ease::BackOut);
  run(engine, 0.5);
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

TEST_F(TransformTweens, EveryCurveLandsOnTheExactEndValue) {
  for (Ease curve : {Ease::Linear, Ease::QuadInOut, Ease::BackOut, Ease::ElasticOut, Ease::BounceOut, Ease::BounceIn}) {
    t.setLocalPosition({0, 0, 0});
    tweens.moveLocalX(t, 0.3f, 1.0f).setEase(curve);
    // Runs the tween to its end before the next pass resets the position, so no two tweens write
    // to x at once.
    run(engine, 1.0);
    EXPECT_EQ(t.localPosition().x, 0.3f) << static_cast<int>(curve);
  }
}

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, TimeScaleZeroHoldsScaledTweensButNotRealTimeOnes) {
  Object& other = engine.createObject("Other");
  tweens.moveLocalX(t, 10.0f, 1.0f);
  bool realDone = false;
  // A second object keeps the two tweens from writing to the same x.
  tweens.moveLocalX(other.transform(), 10.0f, 1.0f).setIgnoreTimeScale(true).onComplete([&] { realDone = true; });
  engine.clock().setTimeScale(0.0f);
  run(engine, 2.0);
  EXPECT_EQ(t.localPosition().x, 0.0f);
  EXPECT_EQ(other.transform().localPosition().x, 10.0f);
  EXPECT_TRUE(realDone);
  engine.clock().setTimeScale(1.0f);
  // The scaled tween still needs its full second here: the two seconds spent at scale zero do not
  // count towards it.
  run(engine, 1.0);
  EXPECT_EQ(t.localPosition().x, 10.0f);
}

TEST_F(TweenTiming, DelayWaitsOnTheTweensOwnClockAndReadsTheStartWhenItEnds) {
  // With the time scale at zero, the delay can only run out if it is counted in real time like the
  // tween itself.
  tweens.moveLocalX(t, 10.0f, 1.0f).setDelay(0.5f).setIgnoreTimeScale(true);
  engine.clock().setTimeScale(0.0f);
  run(engine, 0.25);
  t.setLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  run(engine, 0.25);
  // The delay is just over and the movement has not begun. Half a second later x is 6 + (10 - 6) *
  // 0.5 = 8; a start read at creation would give 5.
  EXPECT_EQ(t.localPosition().x, 6.0f);
  run(engine, 0.5);
  EXPECT_NEAR(t.localPosition().x, 8.0f, 1e-5f);
  run(engine, 0.5);
  EXPECT_EQ(t.localPosition().x, 10.0f);
}

TEST_F(TweenTiming, LoopRestartsFromTheStartAndCompletesOnceAfterTheLastPass) {
  t.setLocalPosition({0, 0, 0});
  int completions = 0;
  // The count is the total number of passes, not extra repeats: 1.5 seconds is the middle of the
  // second, 2.5 the middle of the third, and the end comes at 3.
  tweens.moveLocalX(t, 8.0f, 1.0f).setLoop(3).onComplete([&] { ++completions; });
  run(engine, 1.5);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-5f);  // half-way through the second pass
  run(engine, 1.0);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-5f);
  EXPECT_EQ(completions, 0);
  run(engine, 0.5);
  EXPECT_EQ(t.localPosition().x, 8.0f);
  EXPECT_EQ(completions, 1);
  run(engine, 2.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, ForeverLoopsNeverCompleteUntilCancelled) {
  bool completed = false;
  auto handle = tweens.moveLocalX(t, 8.0f, 0.5f).setLoop(TweenHandle::forever).onComplete([&] { completed = true; });
  // 10.25 seconds is 20 passes of half a second and half of another, so x is at 4.
  run(engine, 10.25);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-5f);
  EXPECT_TRUE(handle.active());
  handle.cancel();
  // One more frame would have carried x to 6 had the tween lived. Cancelling leaves the value
  // where it stands, with no jump to the end and no completion.
  run(engine, 0.125);
  EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-5f);
  EXPECT_FALSE(handle.active());
  EXPECT_FALSE(completed);
}

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, CompletionRunsOnceAndMayChainTheNextTween) {
  // The drone's climb: up, then a second tween made by the first one's completion.
  std::vector<std::string> steps;
  // The completion runs after the last write, so it already reads y as 4. It also adds a tween
  // while the service is in the middle of its step, which must not disturb that step.
  tweens.moveLocalY(t, 4.0f, 0.5f).onComplete([&] {
    steps.push_back("up at " + std::to_string(t.localPosition().y));
    tweens.moveLocalY(t, 65.0f, 0.5f).onComplete([&] { steps.push_back("camera up"); });
  });
  run(engine, 0.5);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], "up at 4.000000");
  run(engine, 0.5);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(t.localPosition().y, 65.0f);
  // Extra time after both tweens have ended shows that neither completion runs again.
  run(engine, 1.0);
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(TweenLifetime, ValueTweenStopsSilentlyWhenItsTargetIsDestroyed) {
  auto& gauge = object.addComponent<Gauge>();
  Gauge* raw = &gauge;  // the setter may hold a plain pointer: it only runs while the target lives
  int calls = 0;
  bool completed = false;
  tweens.value(gauge, 1.0f, 0.0f, 1.0f, [raw, &calls](float v) { ++calls, raw->set(v); }).onComplete([&] { completed = true; });
  run(engine, 0.5);
  EXPECT_NEAR(gauge.fill, 0.5f, 1e-5f);
  const int before = calls;
  // Destruction is deferred, which is why exactly one more setter call is expected before the
  // tween is dropped.
  engine.destroy(object);
  engine.frame(kFrame);  // the object is still there during this frame's tween step
  EXPECT_EQ(calls, before + 1);
  run(engine, 1.0);  // a write now would be a use after free under the sanitizers
  EXPECT_EQ(calls, before + 1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetime, CancelByObjectEndsItsTransformAndComponentTweensOnly) {
  auto& gauge = object.addComponent<Gauge>();
  Object& other = engine.createObject("Other");
  bool completed = false;
  tweens.moveLocalX(t, 5.0f, 1.0f).onComplete([&] { completed = true; });
  tweens.value(gauge, 0.0f, 1.0f, 1.0f, [&gauge](float v) { gauge.set(v); });
  tweens.scale(other.transform(), 3.0f, 1.0f);
  run(engine, 0.5);
  // Both tweens on the object stop half-way, x at 2.5 and the gauge at 0.5, though one targets the
  // transform and the other a component.
  tweens.cancel(object);
  run(engine, 1.0);
  EXPECT_NEAR(t.localPosition().x, 2.5f, 1e-5f);
  EXPECT_NEAR(gauge.fill, 0.5f, 1e-5f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(other.transform().localScale(), glm::vec3(3.0f));
}

TEST_F(TweenLifetime, CancelByComponentLeavesTheObjectsOtherTweens) {
  auto& gauge = object.addComponent<Gauge>();
  tweens.moveLocalX(t, 5.0f, 1.0f);
  tweens.value(gauge, 0.0f, 1.0f, 1.0f, [&gauge](float v) { gauge.set(v); });
  run(engine, 0.5);
  // Matches only tweens aimed at this component; the transform tween of the same object goes on to
  // 5.
  tweens.cancel(gauge);
  run(engine, 1.0);
  EXPECT_NEAR(gauge.fill, 0.5f, 1e-5f);
  EXPECT_EQ(t.localPosition().x, 5.0f);
}

TEST_F(TweenLifetime, ValueFromAGetterStartsWhereTheValueIsWhenTheDelayEnds) {
  auto& gauge = object.addComponent<Gauge>();
  gauge.fill = 0.2f;
  Gauge* raw = &gauge;
  // The getter is called when the delay ends, not when the tween is made. From 0.6, half-way to 1
  // is 0.8; from the first value, 0.2, it would be 0.6.
  tweens.value(gauge, [raw] { return raw->fill; }, 1.0f, 1.0f, [raw](float v) { raw->set(v); }).setDelay(0.5f);
  run(engine, 0.25);
  gauge.fill = 0.6f;  // changed while the tween waits
  run(engine, 0.75);
  EXPECT_NEAR(gauge.fill, 0.8f, 1e-5f);  // half-way from 0.6
  run(engine, 0.5);
  EXPECT_EQ(gauge.fill, 1.0f);
}

TEST_F(TweenLifetime, ZeroSecondTweenWritesItsEndValueOnTheNextStep) {
  auto& gauge = object.addComponent<Gauge>();
  int completions = 0;
  tweens.value(gauge, 0.0f, 0.75f, 0.0f, [&gauge](float v) { gauge.set(v); }).onComplete([&] { ++completions; });
  // A single frame both writes the end value and completes the tween, so a length of zero needs no
  // special handling by the caller.
  engine.frame(kFrame);
  EXPECT_EQ(gauge.fill, 0.75f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace lamplight
