#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, HeadingConventions) {
  Engine engine;
  Transform& t = engine.createObject("t").transform();
  struct Case {
    glm::vec3 euler, forward, right;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // positive pitch looks down
  };
  for (auto& c : cases) {
    t.setEulerAngles(c.euler);
    expectNear(t.forward(), c.forward);
    expectNear(t.right(), c.right);
  }
}

TEST(Transform, EulerRoundTrip) {
  for (glm::vec3 euler : {glm::vec3(10, 20, 30), glm::vec3(350, 100, 5), glm::vec3(45, 270, 180), glm::vec3(0, 359, 0)}) {
    const glm::quat q = quatFromEuler(euler);
    const glm::quat back = quatFromEuler(eulerFromQuat(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
}

TEST(Transform, ParentChainAndConversions) {
  Engine engine;
  Object& parent = engine.createObject("p");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  Object& child = engine.createObject("c", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  expectNear(parent.transform().transformVector({0, 0, 1}), {2, 0, 0});
  child.transform().setPosition({10, 5, 0});
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, LookAtFacesTheTargetEvenStraightUp) {
  Engine engine;
  Transform& t = engine.createObject("t").transform();
  t.lookAt(glm::vec3(5, 0, 5));
  expectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)));
  t.lookAt(glm::vec3(0, 10, 0));
  expectNear(t.forward(), {0, 1, 0});
  EXPECT_FALSE(std::isnan(t.rotation().w));
}

}  // namespace
}  // namespace lamplight
