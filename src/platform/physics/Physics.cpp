/*
 * Fronts the physics world for the rest of the engine. The constructor hooks step() into the
 * physics phase; a step syncs the world, advances it, then hands trigger changes to components.
 * Queries take another path: they check their input, sync the world so that moved transforms
 * count, and pass the work to the detail functions with a filter built from mask and trigger mode.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/World.h"

#include <algorithm>

namespace lamplight {
namespace {

// Bullet works with finite rays; no level comes near this.
constexpr float kFarthest = 1.0e4f;

detail::QueryFilter filterOf(LayerMask mask, QueryTriggerInteraction triggers) {
  return {mask, triggers == QueryTriggerInteraction::Collide};
}

// The unit direction and a finite length, or nothing for a zero direction.
std::optional<glm::vec3> reach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  // Direction (0, 0, 2) with maxDistance 5 ends 5 units along z, and an infinite distance is cut
  // to 10000.
  return origin + direction / length * std::min(maxDistance, kFarthest);
}

// Tested again and again during delivery, because any handler may disable, deactivate or destroy
// either collider.
bool stillThere(const Ref<Collider>& c) { return c && c->isActiveAndEnabled() && !c->object().destroying(); }

// Every component of the object, then of the body's object when the collider sits
// on a child of it. Stops as soon as either side has left.
void deliver(Collider& to, const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
  auto send = [&](Object& object) {
    // Goes by index and reads the size afresh each round, since a handler may add or remove
    // components while the loop runs.
    for (size_t i = 0; i < object.components().size(); ++i) {
      if (!stillThere(self) || !stillThere(other)) return;
      Component& component = *object.components()[i];
      if (enter) component.onTriggerEnter(*other);
      else component.onTriggerExit(*other);
    }
  };
  Ref<Object> bodyObject;
  // Looked up before any handler runs, as a handler could detach the collider from its body. When
  // the body sits on the collider's own object, bodyObject stays empty, so that object's
  // components aren't told twice.
  if (Rigidbody* body = to.attachedRigidbody(); body && &body->object() != &to.object()) bodyObject = body->object();
  send(to.object());
  if (bodyObject) send(*bodyObject);
}

}  // namespace

Physics::Physics(Engine& engine) : world_(std::make_unique<detail::World>()) {
  // The lambda captures this and the engine by reference, so both must outlive the phase calls.
  // The fixed delta is read at each call, so a changed value applies from the next step.
  engine.onPhase(frame::kPhysics, [this, &engine] { step(engine.clock().fixedDeltaTime()); });
}

Physics::~Physics() = default;

void Physics::syncTransforms() { world_->sync(false); }

void Physics::step(float seconds) {
  world_->sync(true);
  world_->advance(seconds, gravity);
  for (const detail::TriggerEvent& event : world_->triggerChanges()) {
    if (!stillThere(event.trigger) || !stillThere(event.other)) continue;
    deliver(*event.trigger, event.trigger, event.other, event.enter);
    // The first delivery may have ended the pair, in which case the other side hears nothing.
    if (!stillThere(event.trigger) || !stillThere(event.other)) continue;
    deliver(*event.other, event.other, event.trigger, event.enter);
  }
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask mask, QueryTriggerInteraction triggers) {
  const std::optional<glm::vec3> end = reach(origin, direction, maxDistance);
  if (!end) return std::nullopt;
  // Comes after the input check, so a rejected ray costs no sync.
  syncTransforms();
  return detail::closestRayHit(world_->bullet(), origin, *end, filterOf(mask, triggers));
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
  const std::optional<glm::vec3> end = reach(origin, direction, maxDistance);
  if (!end) return {};
  syncTransforms();
  return detail::allRayHits(world_->bullet(), origin, *end, filterOf(mask, triggers));
}

std::optional<RaycastHit> Physics::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  const std::optional<glm::vec3> end = reach(origin, direction, maxDistance);
  if (!end || !(radius > 0.0f)) return std::nullopt;
  syncTransforms();
  return detail::closestSphereHit(world_->bullet(), radius, origin, *end, filterOf(mask, triggers));
}

std::optional<RaycastHit> Physics::linecast(const glm::vec3& from, const glm::vec3& to, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
  // The distance doubles as maxDistance, so the ray stops at `to`; two equal points give a zero
  // direction and no hit.
  return raycast(from, to - from, glm::distance(from, to), mask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  overlapSphere(center, radius, found, mask, triggers);
  return found;
}

void Physics::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& found, LayerMask mask,
                            QueryTriggerInteraction triggers) {
  // Cleared before the radius check, so a rejected radius leaves an empty list and not the
  // previous result. Zero is allowed here, unlike in sphereCast.
  found.clear();
  if (!(radius >= 0.0f)) return;
  syncTransforms();
  detail::sphereOverlaps(world_->bullet(), center, radius, filterOf(mask, triggers), found);
}

}  // namespace lamplight
