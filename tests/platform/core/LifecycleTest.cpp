#include "Recorder.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::addRecorder;
using Calls = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, BatchAwakesEverythingBeforeEnablingAnything) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  root.setActive(false);
  addRecorder(root, "a", calls);
  Object& child = engine.createObject("child", &root);
  addRecorder(child, "b", calls);
  EXPECT_TRUE(calls.empty());
  root.setActive(true);
  EXPECT_EQ(calls, (Calls{"a.awake", "b.awake", "a.onEnable", "b.onEnable"}));
}

TEST(Lifecycle, FrameOrder) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  root.setActive(false);
  addRecorder(root, "a", calls);
  root.setActive(true);
  engine.onPhase(Phase::PhysicsStep, 0, [&] { calls.push_back("physics"); });
  engine.onPhase(Phase::Input, 0, [&] { calls.push_back("input"); });
  engine.onPhase(Phase::Tweens, 0, [&] { calls.push_back("tweens"); });
  engine.onPhase(Phase::Animators, 0, [&] { calls.push_back("animators"); });
  engine.onPhase(Phase::Render, 0, [&] { calls.push_back("render"); });
  engine.onPhase(Phase::EndOfFrame, 0, [&] { calls.push_back("endOfFrame"); });
  calls.clear();
  // 0.05 s holds two whole fixed steps.
  engine.frame(0.05);
  EXPECT_EQ(calls, (Calls{"a.start", "a.fixedUpdate", "physics", "a.fixedUpdate", "physics", "input", "a.update",
                          "tweens", "animators", "a.lateUpdate", "render", "endOfFrame"}));
}

// The table of frame slots is written in the order a frame runs it, whatever order
// the services register in.
TEST(Lifecycle, FrameSlotsRunInTheTablesOrder) {
  Engine engine;
  Calls calls;
  for (auto slot = frame::kSlots.rbegin(); slot != frame::kSlots.rend(); ++slot)
    engine.onPhase(*slot, [&calls, name = slot->name] { calls.emplace_back(name); });
  engine.frame(0.03);  // holds one whole fixed step
  Calls table;
  for (const FrameSlot& slot : frame::kSlots) table.emplace_back(slot.name);
  EXPECT_EQ(calls, table);
}

// A service made on first use inside a phase handler registers its own handlers
// there; the running list must survive that, and the newcomers wait a round.
TEST(Lifecycle, HandlersRegisteredWhileAPhaseRunsJoinNextTime) {
  Engine engine;
  Calls calls;
  bool registered = false;
  engine.onPhase(Phase::Render, 50, [&] {
    calls.push_back("first");
    if (registered) return;
    registered = true;
    for (int i = 0; i < 64; ++i) engine.onPhase(Phase::Render, i == 0 ? 0 : 100, [&calls, i] {
      if (i == 0) calls.push_back("new");
    });
  });
  engine.onPhase(Phase::Render, 60, [&] { calls.push_back("second"); });
  engine.frame(kFrame);
  EXPECT_EQ(calls, (Calls{"first", "second"}));
  calls.clear();
  engine.frame(kFrame);
  EXPECT_EQ(calls, (Calls{"new", "first", "second"}));
}

TEST(Lifecycle, StartRunsOnceAndOnlyWhileLive) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  root.setActive(false);
  auto& recorder = addRecorder(root, "a", calls);
  recorder.setEnabled(false);
  root.setActive(true);
  engine.frame(kFrame);
  EXPECT_EQ(calls, (Calls{"a.awake"}));
  recorder.setEnabled(true);
  engine.frame(kFrame);
  recorder.setEnabled(false);
  recorder.setEnabled(true);
  calls.clear();
  engine.frame(kFrame);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.update"), 1);
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivationDoesNotAwakeAgain) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  Object& child = engine.createObject("child", &root);
  child.setActive(false);
  addRecorder(child, "b", calls);
  child.setActive(true);
  root.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  root.setActive(true);
  EXPECT_EQ(calls, (Calls{"b.awake", "b.onEnable", "b.onDisable", "b.onEnable"}));
}

TEST(Lifecycle, InactiveObjectIsNeitherAwokenNorDestroyedWithHooks) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  root.setActive(false);
  addRecorder(root, "a", calls);
  engine.destroy(root);
  engine.frame(kFrame);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(engine.roots().empty());
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Object& root = engine.createObject("root");
  root.setActive(false);
  addRecorder(root, "a", calls);
  root.setActive(true);
  engine.frame(kFrame);
  Ref<Object> handle(root);
  engine.destroy(root);
  EXPECT_TRUE(handle);  // still there until the frame ends
  calls.clear();
  engine.frame(kFrame);
  EXPECT_FALSE(handle);
  std::erase(calls, "a.fixedUpdate");
  EXPECT_EQ(calls, (Calls{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

// A component that spawns and destroys during update, to prove the loop is safe.
class Churner : public Component {
 public:
  int updates = 0;
  void update() override {
    ++updates;
    Object& spawned = engine().createObject("spawned");
    spawned.addComponent<Churner>();
    engine().destroy(object());
  }
};

TEST(Lifecycle, ObjectsMadeAndDestroyedDuringUpdateAreSafe) {
  Engine engine;
  Object& first = engine.createObject("first");
  first.addComponent<Churner>();
  for (int i = 0; i < 5; ++i) engine.frame(kFrame);
  // Each frame one churner updates, spawns the next and goes.
  ASSERT_EQ(engine.roots().size(), 1u);
  EXPECT_EQ(engine.roots()[0]->name(), "spawned");
}

TEST(Lifecycle, ReparentingKeepsWorldPoseAndFollowsActivity) {
  Engine engine;
  Object& a = engine.createObject("a");
  a.transform().setPosition({1, 0, 0});
  Object& b = engine.createObject("b");
  b.transform().setPosition({0, 0, 5});
  b.setActive(false);
  a.setParent(&b);
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(a.transform().localPosition().z, -5.0f, 1e-5f);
  b.setParent(&a);  // would be a cycle: refused
  EXPECT_EQ(b.parent(), nullptr);
}

}  // namespace
}  // namespace lamplight
