#pragma once

#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace lamplight {
class Rigidbody;
}

namespace lamplight::detail {

// The fields of a Rigidbody as last given to Bullet.
struct BodySettings {
  float mass = 1.0f;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  int constraints = 0;
  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

BodySettings settingsOf(const Rigidbody& owner);

// The Bullet side of one rigidbody: a body whose shape is the compound of its solid
// colliders (or nothing when it has none).
struct BodyState {
  explicit BodyState(Rigidbody& owner);
  ~BodyState();

  Rigidbody& owner;
  btEmptyShape empty;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> colliders;
  BodySettings applied;
  PoseWatch watch;
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  World* world = nullptr;
  size_t slot = kNotInWorld;

  bool inWorld() const { return slot != kNotInWorld; }
  int group() const;
  // Zeroes the velocity along frozen axes, as the constraints promise.
  void holdFrozenAxes();
};

}  // namespace lamplight::detail
