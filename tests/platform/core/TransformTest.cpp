/*
 * Pins down the transform conventions: angles in degrees, forward along +z, right along +x, and
 * scale, then rotation, then position applied from child to parent. Poses are set through one call
 * and read back through others, so that local and world values, directions and inverse matrices
 * are checked against each other, including after changes higher up the chain.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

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

// Rotations are compared instead of angles, because different Euler triples can describe the same
// rotation. The absolute value is needed since q and -q are the same rotation too.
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
  // The local offset (0, 0, 1) is doubled by the scale, turned to +x by the 90 degree yaw and
  // added to x = 10, which gives 12.
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is only rotated and keeps its length; a vector is scaled as well, hence 2 on the
  // next line. Neither takes the parent's position.
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  expectNear(parent.transform().transformVector({0, 0, 1}), {2, 0, 0});
  child.transform().setPosition({10, 5, 0});
  // The world offset of 5 in y is divided by the parent's scale of 2.
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

// World values are cached per transform: every change along the chain, read after a
// cached read, must show at once in the child's world pose.
TEST(Transform, ChildFollowsEveryChangeAlongItsChain) {
  Engine engine;
  Object& root = engine.createObject("root");
  Object& parent = engine.createObject("parent", &root);
  Object& other = engine.createObject("other");
  other.transform().setPosition({0, 0, 100});
  Object& child = engine.createObject("child", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  // The cases build on each other, so their order matters. After the root's move and turn the
  // child is at x = 5 + 1; the scale of 3 makes it 5 + 3. Reparenting with false keeps the local
  // values, so under the other root it lands at z = 100 + 3, and the half turn makes that 100 - 3.
  struct Case {
    const char* change;
    std::function<void()> apply;
    glm::vec3 position, forward;
  } cases[] = {
      {"root moves", [&] { root.transform().setPosition({5, 0, 0}); }, {5, 0, 1}, {0, 0, 1}},
      {"root turns", [&] { root.transform().setEulerAngles({0, 90, 0}); }, {6, 0, 0}, {1, 0, 0}},
      {"parent scales", [&] { parent.transform().setLocalScale({3, 3, 3}); }, {8, 0, 0}, {1, 0, 0}},
      {"parent moves under another root",
       [&] { parent.transform().setParent(&other.transform(), false); }, {0, 0, 103}, {0, 0, 1}},
      {"old root moves away", [&] { root.transform().setPosition({-50, 0, 0}); }, {0, 0, 103}, {0, 0, 1}},
      {"new root turns", [&] { other.transform().rotate({0, 180, 0}); }, {0, 0, 97}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Read first, so the change lands on cached values.
    (void)child.transform().position();
    (void)parent.transform().worldToLocalMatrix();
    c.apply();
    expectNear(child.transform().position(), c.position);
    expectNear(child.transform().forward(), c.forward);
    // Mapping the expected point back must give the child's local position, which also catches a
    // stale inverse matrix in the parent.
    expectNear(parent.transform().inverseTransformPoint(c.position), {0, 0, 1});
  }
}

TEST(Transform, LookAtFacesTheTargetEvenStraightUp) {
  Engine engine;
  Transform& t = engine.createObject("t").transform();
  t.lookAt(glm::vec3(5, 0, 5));
  expectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)));
  // Straight up is parallel to the usual up axis, where a cross product of the two is zero and
  // normalizing it would give NaN.
  t.lookAt(glm::vec3(0, 10, 0));
  expectNear(t.forward(), {0, 1, 0});
  EXPECT_FALSE(std::isnan(t.rotation().w));
}

}  // namespace
}  // namespace lamplight
