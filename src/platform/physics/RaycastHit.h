#pragma once

#include <glm/glm.hpp>

namespace lamplight {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Where a ray or a swept sphere met a collider.
struct RaycastHit {
  glm::vec3 point{0.0f};   // on the collider's surface, world space
  glm::vec3 normal{0.0f};  // of that surface, unit length
  float distance = 0.0f;   // along the query's direction from its origin
  // Valid until the next destroy (the end of the frame at the latest).
  Collider* collider = nullptr;

  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace lamplight
