/*
 * Ties a collider component to the physics world through a ColliderState that it creates with
 * itself and owns. Enabling hands that state to the world, disabling or destruction takes it out,
 * and in between changes only mark it dirty. Outside a world the state's world pointer is tested
 * first, so those calls do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/World.h"

#include <glm/gtc/quaternion.hpp>

namespace lamplight {

namespace detail {
namespace {
uint64_t nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}
}  // namespace

ColliderState::ColliderState(Collider& owner) : owner(owner), serial(nextSerial()) { object.setUserPointer(this); }

// Having a body decides between proxy and static groups, and the trigger flag picks within each: a
// trigger without a body is kStaticTrigger.
int ColliderState::group() const {
  if (body) return trigger ? kProxyTrigger : kProxySolid;
  return trigger ? kStaticTrigger : kStaticSolid;
}

}  // namespace detail

Collider::Collider() : state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() {
  // A subclass that skipped onDisable must still not leave itself in the world.
  if (state_->world) state_->world->removeCollider(*state_);
}

void Collider::onEnable() { engine().service<Physics>().world_->addCollider(*state_); }

void Collider::onDisable() {
  if (state_->world) state_->world->removeCollider(*state_);
}

void Collider::reshaped() {
  if (state_->world) state_->world->markDirty(*state_);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger) return;
  isTrigger = trigger;
  reshaped();
}

void Collider::setMaterial(const PhysicMaterial& newMaterial) {
  material = newMaterial;
  // Kinematic bodies are left alone; for others, true forces activation even when Bullet would
  // otherwise keep the body's state.
  if (state_->body && !state_->body->applied.kinematic) state_->body->body->activate(true);
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body ? &state_->body->owner : nullptr; }

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const ColliderShape shape = scaledShape(localShape(), t.lossyScale());
  const glm::quat rotation = t.rotation();
  const glm::mat3 axes = glm::mat3_cast(rotation);
  const glm::vec3 center = t.position() + rotation * shape.center;
  glm::vec3 extent(0.0f);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = shape.size * 0.5f;
      // Adds each local axis's absolute world components times its half size. A box of size (2, 2,
      // 2) turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and z, and 1 along y.
      for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * half[i];
      break;
    }
    case ColliderShape::Kind::Sphere: extent = glm::vec3(shape.radius); break;
    case ColliderShape::Kind::Capsule: {
      // Height includes the caps: height 2 and radius 0.5 leave 0.5 here, while height 0.8 gives
      // -0.1, clamped to 0 for a sphere.
      const float straightHalf = glm::max(shape.height * 0.5f - shape.radius, 0.0f);
      extent = glm::abs(axes[shape.direction]) * straightHalf + glm::vec3(shape.radius);
      break;
    }
  }
  return {center - extent, center + extent};
}

}  // namespace lamplight
