#pragma once

#include "platform/physics/ColliderShape.h"
#include "platform/physics/detail/PoseWatch.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lamplight {
class Collider;
}

namespace lamplight::detail {

class World;
struct BodyState;

constexpr size_t kNotInWorld = static_cast<size_t>(-1);

// The Bullet side of one collider. Its collision object is the collider itself in
// the world: a static solid or trigger, or the proxy of a body's collider.
struct ColliderState {
  explicit ColliderState(Collider& owner);

  Collider& owner;
  const uint64_t serial;    // orders trigger pairs; never reused
  ColliderShape built;      // scaled, as the current shape was built
  ColliderShape builtFrom;  // the collider's own (unscaled) shape it was built from
  glm::vec3 builtScale{1.0f};
  bool trigger = false;  // as the world has it
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  BodyState* body = nullptr;  // the rigidbody it moves with
  btTransform offset = btTransform::getIdentity();  // pose relative to the body
  PoseWatch watch;
  World* world = nullptr;
  size_t slot = kNotInWorld;
  bool dirty = false;
  // Counts every change of its pose or shape in the world, so the trigger look tells
  // with one comparison that it has not moved.
  uint64_t moves = 0;
  // The trigger look's memory: the moves it last saw this collider at.
  uint64_t lookedAt = 0;
  uint64_t lookedMoves = 0;
  bool stillSinceLook = false;

  bool inWorld() const { return slot != kNotInWorld; }
  void setPose(const btTransform& pose) {
    object.setWorldTransform(pose);
    ++moves;
  }
  int group() const;
};

// The state behind the opaque pointer the collider hands to Bullet.
inline ColliderState* colliderOf(const btCollisionObject* object) {
  return static_cast<ColliderState*>(object->getUserPointer());
}

}  // namespace lamplight::detail
