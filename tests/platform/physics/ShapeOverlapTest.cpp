// The trigger look's exact overlap test against Bullet's own contact test, on random
// pairs of every shape kind: they must agree wherever the pair is not within rounding
// of touching (boxes: within Bullet's margin).
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuild.h"
#include "platform/physics/detail/ShapeTests.h"

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace lamplight::detail {
namespace {

struct Nearest : btCollisionWorld::ContactResultCallback {
  float distance = 1e9f;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    distance = std::min(distance, float(point.getDistance()));
    return 0.0f;
  }
};

class Shapes {
 public:
  explicit Shapes(unsigned seed) : random_(seed) {}

  ColliderShape shape() {
    ColliderShape s;
    s.kind = static_cast<ColliderShape::Kind>(std::uniform_int_distribution<int>(0, 2)(random_));
    s.size = {real(0.1f, 3.0f), real(0.1f, 3.0f), real(0.1f, 3.0f)};
    s.radius = real(0.1f, 1.2f);
    s.height = real(0.2f, 4.0f);
    s.direction = std::uniform_int_distribution<int>(0, 2)(random_);
    return s;
  }
  btTransform pose() {
    const glm::quat q = glm::normalize(glm::quat(real(-1, 1), real(-1, 1), real(-1, 1), real(-1, 1)));
    return toBullet(glm::vec3(real(-1.5f, 1.5f), real(-1.5f, 1.5f), real(-1.5f, 1.5f)), q);
  }

 private:
  float real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  std::mt19937 random_;
};

ShapePose poseOf(const btTransform& t) {
  ShapePose pose;
  pose.origin = toGlm(t.getOrigin());
  for (int axis = 0; axis < 3; ++axis) pose.basis[axis] = toGlm(t.getBasis().getColumn(axis));
  return pose;
}

TEST(ShapeOverlap, AgreesWithBulletsContactTestOnRandomPairs) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  Shapes random(20261224);
  int compared = 0, overlapping = 0;
  for (int i = 0; i < 4000; ++i) {
    const ColliderShape a = random.shape(), b = random.shape();
    const btTransform pa = random.pose(), pb = random.pose();
    auto shapeA = buildShape(a), shapeB = buildShape(b);
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapeA.get());
    objectB.setCollisionShape(shapeB.get());
    objectA.setWorldTransform(pa);
    objectB.setWorldTransform(pb);
    Nearest nearest;
    world.contactPairTest(&objectA, &objectB, nearest);
    // Bullet rounds a box's edges and corners by its 4 cm collision margin (the exact
    // test takes the box as it is, as the ray queries do), and its iterative distance
    // is only so precise near contact.
    const bool box = a.kind == ColliderShape::Kind::Box || b.kind == ColliderShape::Kind::Box;
    if (std::abs(nearest.distance) < (box ? 0.04f : 5e-3f)) continue;
    const bool bullet = nearest.distance <= 0.0f;
    ++compared;
    overlapping += bullet;
    ASSERT_EQ(shapesOverlap(a, poseOf(pa), b, poseOf(pb)), bullet)
        << "pair " << i << ": kinds " << int(a.kind) << " and " << int(b.kind) << ", Bullet distance " << nearest.distance;
  }
  // Both answers must be well represented for the comparison to mean something.
  EXPECT_GT(compared, 3500);
  EXPECT_GT(overlapping, compared / 5);
  EXPECT_LT(overlapping, compared * 4 / 5);
}

}  // namespace
}  // namespace lamplight::detail
