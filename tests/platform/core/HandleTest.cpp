/*
 * Checks what a Ref reads once its target is gone, whether by deferred destroy, immediate destroy
 * or the end of the engine itself. Handles are taken while the target lives and must read empty
 * afterwards; the last test also records which reads reach the global reporter.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace lamplight {
namespace {

class Manager : public Component {
 public:
  // As a static it outlives the test's engine, so it must be a Ref, which reads empty where a
  // plain pointer would dangle.
  static inline Ref<Manager> Instance;
  void awake() override { Instance = this; }
};

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyed) {
  Engine engine;
  Object& object = engine.createObject("o");
  auto& manager = object.addComponent<Manager>();
  Ref<Object> objectRef(object);
  Ref<Transform> transformRef(object.transform());
  Ref<Component> base(manager);
  EXPECT_EQ(Manager::Instance.get(), &manager);
  EXPECT_EQ(base.as<Manager>().get(), &manager);
  engine.destroy(object);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(transformRef);
  EXPECT_FALSE(base);
  EXPECT_FALSE(Manager::Instance);
}

TEST(Handles, AReusedSlotDoesNotReviveAnOldHandle) {
  Engine engine;
  Ref<Object> old(engine.createObject("old"));
  engine.destroyImmediate(*old);
  Object& fresh = engine.createObject("fresh");
  EXPECT_FALSE(old);
  EXPECT_NE(old.handleId(), Ref<Object>(fresh).handleId());
}

TEST(Handles, SurviveTheEngineTheyCameFrom) {
  Ref<Object> handle;
  {
    Engine engine;
    handle = engine.createObject("o");
    EXPECT_TRUE(handle);
  }
  EXPECT_FALSE(handle);
}

// A member access (-> or *) through a handle whose target died reaches the reporter with that
// handle's id; asking (bool, get) and a handle never set do not.
TEST(Handles, ReportAMemberAccessAfterTheTargetDied) {
  // Static so the lambda can use it without a capture, and cleared because its contents survive a
  // repeated run in one process.
  static std::vector<HandleId> reported;
  reported.clear();
  HandleTable::setDeadReadReporter([](HandleId id) { reported.push_back(id); });
  Engine engine;
  Ref<Object> dead(engine.createObject("dead"));
  Ref<Object> alive(engine.createObject("alive"));
  const HandleId deadId = dead.handleId();
  engine.destroyImmediate(*dead);
  Ref<Object> never;

  EXPECT_FALSE(dead);
  EXPECT_EQ(dead.get(), nullptr);
  EXPECT_EQ(never.operator->(), nullptr);
  EXPECT_EQ(alive->name(), "alive");
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(dead.operator->(), nullptr);
  // The reporter is global, so it is removed here to keep later tests from writing into this list.
  HandleTable::setDeadReadReporter(nullptr);
  EXPECT_EQ(reported, std::vector<HandleId>{deadId});
}

}  // namespace
}  // namespace lamplight
