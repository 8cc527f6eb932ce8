#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace lamplight {

class Collider;
class Rigidbody;
namespace detail {
class World;
}

// The physics world (Bullet behind it): colliders and rigidbodies register
// themselves while active and enabled. Reached as engine.service<Physics>().
//
// Each fixed step (frame::kPhysics), in this order:
//   1. moved transforms, reshaped colliders and field changes go into the world;
//   2. the world advances by the fixed step;
//   3. dynamic bodies write their poses back to their transforms;
//   4. trigger pairs that began or stopped overlapping are reported, exits first,
//      to every component of both objects, disabled ones too (and of each side's
//      rigidbody object when the collider sits on a child of it), trigger side
//      first: onTriggerEnter(other) / onTriggerExit(other).
// A pair that stops because one side was deactivated, destroyed or disabled reports
// nothing; becoming active again inside a volume reports enter again.
//
// Queries see transforms moved since the last step: they bring the world up to date
// first. They never report a collider that the ray or sphere starts inside.
class Physics : public Service {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit Physics(Engine& engine);
  ~Physics() override;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // The closest hit along a ray (direction need not be unit length).
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kUnlimited, LayerMask mask = LayerMask::everything(),
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kUnlimited, LayerMask mask = LayerMask::everything(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The first collider a sphere meets when swept along the direction; distance is
  // how far the sphere's centre travelled.
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance = kUnlimited, LayerMask mask = LayerMask::everything(),
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The closest hit between two points.
  std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to, LayerMask mask = LayerMask::everything(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider touching or inside the sphere, each once.
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = LayerMask::everything(),
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The same into `found` (cleared first), for a caller that keeps its list from
  // frame to frame and so allocates nothing.
  void overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& found,
                     LayerMask mask = LayerMask::everything(),
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // Brings the world up to date with moved transforms and reshaped colliders; the
  // step and the queries do it themselves.
  void syncTransforms();
  // One fixed step as described above; the engine runs it from its fixed-step loop.
  void step(float seconds);

  // The Bullet side, for benchmarks that compare against it.
  detail::World& backend() { return *world_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  std::unique_ptr<detail::World> world_;
};

}  // namespace lamplight
