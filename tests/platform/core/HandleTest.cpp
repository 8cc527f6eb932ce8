#include "Recorder.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

class Manager : public Component {
 public:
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

}  // namespace
}  // namespace lamplight
