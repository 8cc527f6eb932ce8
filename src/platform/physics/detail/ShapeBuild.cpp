/*
 * Turns an already scaled collider shape into a Bullet shape that the caller owns. Sizes are
 * clamped from below, so zero or negative ones still give a small solid shape.
 */
#include "platform/physics/detail/ShapeBuild.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace lamplight::detail {
namespace {

// Degenerate sizes would give Bullet a shape with no inside.
constexpr float kMinExtent = 1e-3f;
// An upper limit: a box whose smallest half extent is 0.02 gets a margin of 0.01 instead.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> box(const glm::vec3& size) {
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(kMinExtent));
  auto made = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  made->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return made;
}

std::unique_ptr<btCollisionShape> capsule(float radius, float height, int direction) {
  radius = std::max(radius, kMinExtent);
  // Bullet's capsule height spans only the cap centres, while this height runs from tip to tip:
  // height 2 and radius 0.5 leave 1.
  const float straight = height - 2.0f * radius;
  // With no straight part left, the two caps merge into one sphere.
  if (straight <= 0.0f) return std::make_unique<btSphereShape>(radius);
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

}  // namespace

std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& scaled) {
  switch (scaled.kind) {
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(scaled.radius, kMinExtent));
    case ColliderShape::Kind::Capsule: return capsule(scaled.radius, scaled.height, scaled.direction);
    case ColliderShape::Kind::Box: break;
  }
  return box(scaled.size);
}

}  // namespace lamplight::detail
