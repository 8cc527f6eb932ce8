/*
 * Tests the animation state machine on its own, stepping it by hand without an engine or scene. A
 * controller declares parameters, states and transitions, and a machine built from it advances
 * with each update, takes transitions, emits events and offers a pose and root motion. Each marker
 * clip holds a known hip height, so the height of a pose tells which clips are in the blend and in
 * what share. Most expected values are therefore simple weighted averages or sums of step times.
 */
#include "TestClips.h"

#include "platform/anim/StateMachine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::markerClip;

constexpr float kFrame = 1.0f / 60.0f;

// Steps a whole number of equal updates and, if a list is given, collects the event names in the
// order they fire.
void run(StateMachine& m, float seconds, float frame = kFrame, std::vector<std::string>* events = nullptr) {
  const int frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i)
    m.update(frame, [events](const std::string& name) {
      if (events) events->push_back(name);
    });
}

// The shared starting point: A is declared first and is where a machine begins. The clips give hip
// heights 1 and 2. No transitions are declared, so tests add their own or move by cross-fade.
std::shared_ptr<AnimatorController> twoStates() {
  auto c = std::make_shared<AnimatorController>();
  c->parameter("Go", ParameterType::Bool).parameter("Poke", ParameterType::Trigger).parameter("Speed", ParameterType::Float);
  c->state("A", Motion(markerClip("a", 1.0f)));
  c->state("B", Motion(markerClip("b", 2.0f)));
  return c;
}

TEST(StateMachine, CrossFadeBlendsAndLandsInTheNamedStateAfterItsTime) {
  StateMachine m(twoStates());
  run(m, 0.5f);
  ASSERT_TRUE(m.crossFadeInFixedTime("B", 0.25f));
  EXPECT_EQ(m.currentState(), "B");
  EXPECT_EQ(m.fadingFrom(), "A");
  // A fade of 0.25 s is 15 frames: after 14 it must still be running, and the one after that ends
  // it.
  run(m, 14 * kFrame);
  EXPECT_TRUE(m.inTransition());
  EXPECT_GT(m.pose().hipOffset.y, 1.0f);  // between clip a (y 1) and clip b (y 2)
  EXPECT_LT(m.pose().hipOffset.y, 2.0f);
  run(m, kFrame);
  EXPECT_FALSE(m.inTransition());
  EXPECT_EQ(m.currentState(), "B");
  // B's clock started with the fade and not at its end, so a quarter second of the one-second clip
  // has already played.
  EXPECT_NEAR(m.normalizedTime(), 0.25f, 1e-4f);
  EXPECT_EQ(m.pose().hipOffset.y, 2.0f);
}

TEST(StateMachine, CuttingAFadeLandsInTheLatestStateAndUnknownStatesChangeNothing) {
  StateMachine m(twoStates());
  m.crossFadeInFixedTime("B", 0.5f);
  run(m, 0.2f);
  // Cuts the first fade 0.2 s into its 0.5 s. The machine must then follow the new fade's time of
  // 0.1 s and forget what was left of the old one.
  m.crossFadeInFixedTime("A", 0.1f);
  run(m, 0.1f);
  EXPECT_EQ(m.currentState(), "A");
  EXPECT_FALSE(m.inTransition());
  log::Capture capture;
  // A refused fade returns false and leaves the current state as it was.
  EXPECT_FALSE(m.crossFadeInFixedTime("Nowhere", 0.1f));
  EXPECT_EQ(m.currentState(), "A");
  EXPECT_TRUE(capture.contains("Animator has no state 'Nowhere' to cross-fade to."));
  m.crossFadeInFixedTime("B", 0.0f);  // Play: at once, from the start
  EXPECT_EQ(m.currentState(), "B");
  EXPECT_FALSE(m.inTransition());
  EXPECT_EQ(m.normalizedTime(), 0.0f);
}

TEST(StateMachine, TransitionsFollowConditionsExitTimesAndConsumeTriggersOnce) {
  auto c = twoStates();
  // The fields are source states, destination, conditions, optional exit time in passes, and fade
  // time. This one has no exit time, so it may fire at any moment.
  c->transition({{"A"}, "B", {Condition::isTrue("Poke")}, {}, 0.0f});
  // Needs both a Speed above 0.5 and one and a half passes through B.
  c->transition({{"B"}, "A", {Condition::greater("Speed", 0.5f)}, 1.5f, 0.0f});
  StateMachine m(c);
  // Without the trigger the condition fails, so A keeps playing.
  run(m, 0.5f);
  EXPECT_EQ(m.currentState(), "A");
  m.parameters().setTrigger("Poke");
  run(m, kFrame);
  EXPECT_EQ(m.currentState(), "B");
  // Taking the transition uses the trigger up, so it cannot fire again from the same set.
  EXPECT_FALSE(m.parameters().isTriggerSet("Poke"));
  m.parameters().setFloat("Speed", 1.0f);
  // About 1.0 passes have been played here, short of 1.5 although the speed condition already
  // holds. The 0.6 s after it bring the total to about 1.6.
  run(m, 1.0f);
  EXPECT_EQ(m.currentState(), "B") << "exit time 1.5 passes not reached";
  run(m, 0.6f);
  EXPECT_EQ(m.currentState(), "A");
  run(m, 1.0f);
  EXPECT_EQ(m.currentState(), "A") << "the trigger fired once and is gone";
}

TEST(StateMachine, AnyStateTransitionsDoNotRestartTheirOwnDestination) {
  auto c = twoStates();
  // An empty source list means any state, and that includes B itself. Go stays true throughout, so
  // without the rule tested here B would be entered again on every update and its time would stay
  // near zero.
  c->transition({{}, "B", {Condition::isTrue("Go")}, {}, 0.1f});
  StateMachine m(c);
  m.parameters().setBool("Go", true);
  run(m, 1.0f);
  EXPECT_EQ(m.currentState(), "B");
  // The first update is spent in A and ends with the switch, so B has played one frame less than
  // the full second.
  EXPECT_NEAR(m.normalizedTime(), 1.0f - kFrame, 1e-3f);
}

TEST(StateMachine, EventsPlayOncePerPassEvenWhenOneStepCrossesSeveral) {
  struct Case {
    const char* name;
    bool loop;
    float step;
    float seconds;
    size_t expected;
  };
  // Events at 0 and half-way through a one-second clip.
  const Case cases[] = {
      {"looping, small steps", true, 0.125f, 3.0f, 7},   // 0, .5, 1, ..., 3
      {"looping, one big step", true, 2.75f, 2.75f, 6},  // 0, .5, ..., 2.5
      {"once, small steps", false, 0.125f, 3.0f, 2},
      {"once, one big step", false, 5.0f, 5.0f, 2},
  };
  // The step sizes are exact in binary, so events that fall right on a step boundary, such as the
  // one at 3.0, are counted reliably.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = std::make_shared<AnimatorController>();
    c->state("S", Motion(markerClip("s", 1.0f, 1.0f, k.loop, {{0.0f, "Start"}, {0.5f, "Half"}})));
    StateMachine m(c);
    std::vector<std::string> events;
    // In the big-step cases the time equals the step, so this is a single update that has to emit
    // all the events it crosses.
    run(m, k.seconds, k.step, &events);
    EXPECT_EQ(events.size(), k.expected);
  }
}

TEST(StateMachine, BlendTreesShareNormalisedTimeAndBlendRootMotion) {
  auto c = std::make_shared<AnimatorController>();
  c->parameter("Speed", ParameterType::Float);
  Clip slow = *markerClip("slow", 1.0f, 1.0f);
  slow.rootVelocity = {0, 0, 2};
  Clip fast = *markerClip("fast", 3.0f, 0.5f);
  fast.rootVelocity = {0, 0, 4};
  // A speed of 0.75 lies midway between the thresholds 0.5 and 1.0, so both clips get half the
  // weight.
  c->state("Move", Motion("Speed", {{std::make_shared<const Clip>(slow), 0.5f}, {std::make_shared<const Clip>(fast), 1.0f}}));
  StateMachine m(c);
  m.parameters().setFloat("Speed", 0.75f);
  m.update(0.375f);
  // Half of each: 0.75 s per pass, so 0.375 s is half a pass; 3 units per second.
  EXPECT_NEAR(m.normalizedTime(), 0.5f, 1e-5f);
  // Half of height 1 and half of height 3 make 2.
  EXPECT_NEAR(m.pose().hipOffset.y, 2.0f, 1e-5f);
  EXPECT_NEAR(m.deltaPosition().z, 0.375f * 3.0f, 1e-5f);
  m.parameters().setFloat("Speed", 5.0f);  // beyond the last threshold: that clip alone
  m.update(0.125f);
  EXPECT_EQ(m.pose().hipOffset.y, 3.0f);
  // The fast clip alone moves 4 units a second, so 0.125 s gives 0.5.
  EXPECT_NEAR(m.deltaPosition().z, 0.5f, 1e-5f);
}

// The pose is worked out only when read: a machine read after every step and one read
// once at the end must agree, however the parameters changed after each step and
// though a fade was cut in between (the cut freezes the blend of its own moment).
TEST(StateMachine, APoseReadLateIsThePoseOfTheLastStep) {
  auto c = std::make_shared<AnimatorController>();
  c->parameter("Speed", ParameterType::Float);
  c->state("Still", Motion(markerClip("still", 1.0f)));
  c->state("Move", Motion("Speed", {{markerClip("slow", 2.0f, 1.0f), 0.0f}, {markerClip("fast", 4.0f, 0.5f), 1.0f}}));
  StateMachine read(c), unread(c);
  // Applies the same step to both machines but reads the pose of only one, which makes that one
  // work its pose out every time.
  auto both = [&](auto&& step) {
    step(read);
    read.pose();
    step(unread);
  };
  both([](StateMachine& m) { m.parameters().setFloat("Speed", 0.25f); });
  both([](StateMachine& m) { m.crossFadeInFixedTime("Move", 0.3f); });
  // Speed changes after each update, so a late read that used the present value instead of the one
  // at the update would give a different height.
  for (float speed : {0.5f, 0.75f, 0.1f}) {
    both([](StateMachine& m) { m.update(kFrame); });
    both([speed](StateMachine& m) { m.parameters().setFloat("Speed", speed); });
  }
  // Cuts the fade after 3 of its 18 frames, while the pose is still a mix of both states.
  both([](StateMachine& m) { m.crossFadeInFixedTime("Still", 0.2f); });
  // Set after the cut to show that the frozen blend no longer follows the parameter.
  both([](StateMachine& m) { m.parameters().setFloat("Speed", 1.0f); });
  // Three frames are 0.05 s of a 0.2 s fade, so the frozen blend still has a share in the pose
  // compared below.
  for (int i = 0; i < 3; ++i) both([](StateMachine& m) { m.update(kFrame); });
  ASSERT_TRUE(unread.inTransition());
  EXPECT_EQ(unread.pose().hipOffset, read.pose().hipOffset);
  // The still clip alone would give exactly 1.
  EXPECT_GT(unread.pose().hipOffset.y, 1.0f) << "still partly the cut blend of the move";
}

TEST(StateMachine, PlaneBlendsGiveEachChildItsPlaceAndShareTheRest) {
  auto c = std::make_shared<AnimatorController>();
  c->parameter("X", ParameterType::Float).parameter("Y", ParameterType::Float);
  // Children sit at points of the X and Y plane, with no child below the centre. Their hip heights
  // 0 to 3 serve as ids in the checks below.
  c->state("Plane", Motion("X", "Y",
                           {{markerClip("centre", 0.0f), 0.0f, {0, 0}},
                            {markerClip("ahead", 1.0f), 0.0f, {0, 1}},
                            {markerClip("right", 2.0f), 0.0f, {1, 0}},
                            {markerClip("left", 3.0f), 0.0f, {-1, 0}}}));
  const Motion& plane = c->states()[0].motion;
  // The weights are worked out from this separate set of parameters, so no machine is needed.
  AnimatorParameters p = c->defaults();
  auto weightOf = [&](float id) {
    // Adds up every entry that plays the clip with this height. A clip left out of the list counts
    // as zero.
    float w = 0.0f;
    for (const Motion::Weighted& x : plane.weights(p))
      if (x.clip->sample(0.0f).hipOffset.y == id) w += x.weight;
    return w;
  };
  struct Case {
    glm::vec2 at;
    float centre, ahead, right, left;
  };
  // Covers points on a child, points midway between two, and one far outside: (0, 3) lies beyond
  // the child at (0, 1), which then takes the full weight.
  const Case cases[] = {
      {{0, 0}, 1, 0, 0, 0},     {{0, 1}, 0, 1, 0, 0},   {{1, 0}, 0, 0, 1, 0},
      {{0, 0.5f}, 0.5f, 0.5f, 0, 0}, {{-0.5f, 0}, 0.5f, 0, 0, 0.5f}, {{0, 3}, 0, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.at.x << ", " << k.at.y);
    p.setFloat("X", k.at.x);
    p.setFloat("Y", k.at.y);
    EXPECT_NEAR(weightOf(0.0f), k.centre, 1e-5f);
    EXPECT_NEAR(weightOf(1.0f), k.ahead, 1e-5f);
    EXPECT_NEAR(weightOf(2.0f), k.right, 1e-5f);
    EXPECT_NEAR(weightOf(3.0f), k.left, 1e-5f);
  }
  // Anywhere in between, the weights still add to one.
  for (float x = -1.5f; x <= 1.5f; x += 0.25f)
    for (float y = -1.0f; y <= 1.5f; y += 0.25f) {
      // The sweep also passes outside the children and into the part below the centre where none
      // is placed, where shares could most easily fail to add up.
      p.setFloat("X", x);
      p.setFloat("Y", y);
      float total = 0.0f;
      for (const Motion::Weighted& w : plane.weights(p)) total += w.weight;
      EXPECT_NEAR(total, 1.0f, 1e-5f) << x << ", " << y;
    }
}

TEST(StateMachine, ControllersRejectNamesThatDoNotExist) {
  auto c = twoStates();
  // The destination C was never declared as a state.
  EXPECT_THROW(c->transition({{"A"}, "C", {}, {}, 0.1f}), std::invalid_argument);
  EXPECT_THROW(c->transition({{"A"}, "B", {Condition::isTrue("Missing")}, {}, 0.1f}), std::invalid_argument);
  // State names must be unique, since transitions and fades refer to them by name.
  EXPECT_THROW(c->state("A", Motion(markerClip("again", 0.0f))), std::invalid_argument);
  // Go is declared as a bool, and a blend tree needs a float parameter.
  EXPECT_THROW(c->state("Tree", Motion("Go", {{markerClip("x", 0.0f), 0.0f}})), std::invalid_argument);
  // Thresholds must not fall from one child to the next, and here 1.0 is followed by 0.5.
  EXPECT_THROW(c->state("Unsorted", Motion("Speed", {{markerClip("x", 0.0f), 1.0f}, {markerClip("y", 0.0f), 0.5f}})),
               std::invalid_argument);
}

}  // namespace
}  // namespace lamplight
