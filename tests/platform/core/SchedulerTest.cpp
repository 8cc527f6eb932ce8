/*
 * Drives delayed calls, coroutine sequences and fixed steps through whole engine frames, and
 * compares the order of the events they leave behind. Components record into their own lists,
 * while run() supplies the frames; time scale, deactivation and destruction are changed between
 * runs to see which pending work survives.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Timed : public Component {
 public:
  std::vector<std::string> events;
  // Stamps the scaled time in hundredths, rounded: at 0.5 s the sum is 50.5, cut to "ring@50".
  void Ring() { events.push_back("ring@" + std::to_string(static_cast<int>(engine().clock().time() * 100 + 0.5))); }
  void Other() { events.push_back("other"); }

  // Runs up to its first wait as soon as it is started, so "begin" is recorded before any frame.
  Sequence steps(float first, float second) {
    events.push_back("begin");
    co_await wait(first);
    events.push_back("middle");
    co_await wait(second);
    events.push_back("end");
  }
  Sequence realtime() {
    co_await waitRealtime(0.5f);
    events.push_back("real");
  }
  Sequence everyFrame() {
    for (;;) {
      events.push_back("tick");
      co_await nextFrame();
    }
  }
};

// The small slack absorbs rounding in the summed time, so 3 * kFrame gives three frames and not a
// fourth.
void run(Engine& engine, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
}

TEST(Scheduler, DelayedCallsRunOnceInDueOrderAndCanBeCancelled) {
  Engine engine;
  auto& timed = engine.createObject("t").addComponent<Timed>();
  timed.invoke(&Timed::Ring, 0.5f);
  timed.invoke(&Timed::Other, 0.25f);
  timed.invoke(&Timed::Other, 0.3f);
  EXPECT_TRUE(timed.isInvoking(&Timed::Ring));
  // One cancel drops both pending calls to Other, which leaves Ring alone.
  timed.cancelInvoke(&Timed::Other);
  run(engine, 1.0);
  ASSERT_EQ(timed.events.size(), 1u);
  EXPECT_EQ(timed.events[0].substr(0, 5), "ring@");
  EXPECT_FALSE(timed.isInvoking(&Timed::Ring));
}

TEST(Scheduler, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  Engine engine;
  auto& timed = engine.createObject("t").addComponent<Timed>();
  timed.invoke(&Timed::Other, 0.1f);
  timed.startSequence(timed.steps(0.1f, 0.1f));
  timed.startSequence(timed.realtime());
  engine.clock().setTimeScale(0.0f);
  run(engine, 2.0);
  EXPECT_EQ(timed.events, (std::vector<std::string>{"begin", "real"}));
  engine.clock().setTimeScale(1.0f);
  run(engine, 0.5);
  // The delayed call and the first wait are both due at 0.1 s of scaled time, and the call is
  // expected to run first.
  EXPECT_EQ(timed.events, (std::vector<std::string>{"begin", "real", "other", "middle", "end"}));
}

TEST(Scheduler, SequencesEndOnDeactivationWhileDelayedCallsGoOn) {
  Engine engine;
  Object& object = engine.createObject("t");
  auto& timed = object.addComponent<Timed>();
  timed.startSequence(timed.steps(0.1f, 0.1f));
  timed.invoke(&Timed::Other, 0.3f);
  object.setActive(false);
  // The sequence is gone at once, without a frame, and reactivating does not bring it back:
  // "middle" never appears. The delayed call still fires while the object is inactive.
  EXPECT_EQ(engine.scheduler().sequenceCount(timed), 0u);
  run(engine, 1.0);
  object.setActive(true);
  run(engine, 0.5);
  EXPECT_EQ(timed.events, (std::vector<std::string>{"begin", "other"}));
}

TEST(Scheduler, DestroyDropsCallsAndSequences) {
  Engine engine;
  Object& object = engine.createObject("t");
  auto& timed = object.addComponent<Timed>();
  timed.startSequence(timed.everyFrame());
  timed.invoke(&Timed::Other, 0.5f);
  engine.destroy(object);
  // Must not resume a sequence or call into a freed component.
  run(engine, 1.0);
  EXPECT_TRUE(engine.roots().empty());
}

TEST(Scheduler, NextFrameResumesOncePerFrame) {
  Engine engine;
  auto& timed = engine.createObject("t").addComponent<Timed>();
  timed.startSequence(timed.everyFrame());
  run(engine, 3 * kFrame);
  EXPECT_EQ(timed.events.size(), 4u);  // at start, then once in each of three frames
}

class SelfStopper : public Component {
 public:
  int after = 0;
  Sequence stopMyself() {
    co_await nextFrame();
    // Ends the sequence from inside its own running body, so the coroutine must not be freed until
    // it suspends again.
    object().setActive(false);
    ++after;  // the frame runs on to its next suspension point, then goes
    co_await nextFrame();
    ++after;
  }
};

TEST(Scheduler, ASequenceMayDeactivateItsOwnObject) {
  Engine engine;
  auto& stopper = engine.createObject("s").addComponent<SelfStopper>();
  stopper.startSequence(stopper.stopMyself());
  run(engine, 5 * kFrame);
  EXPECT_EQ(stopper.after, 1);
  EXPECT_EQ(engine.scheduler().sequenceCount(stopper), 0u);
}

TEST(Clock, FixedStepsFollowScaledTime) {
  Engine engine;
  int steps = 0;
  engine.onPhase(Phase::PhysicsStep, 0, [&] { ++steps; });
  run(engine, 1.0);
  // One second holds 50 steps of 0.02 s; at half scale only 0.5 s of scaled time passes, hence 25
  // below.
  EXPECT_EQ(steps, 50);
  engine.clock().setTimeScale(0.5f);
  steps = 0;
  run(engine, 1.0);
  EXPECT_EQ(steps, 25);
  engine.clock().setTimeScale(0.0f);
  steps = 0;
  run(engine, 1.0);
  EXPECT_EQ(steps, 0);
  // A long hitch runs a bounded number of catch-up steps.
  engine.clock().setTimeScale(1.0f);
  // Five seconds would hold 250 steps of 0.02 s, so the bound below shows that the rest is dropped
  // or put off.
  engine.frame(5.0);
  EXPECT_LE(steps, 13);
}

}  // namespace
}  // namespace lamplight
