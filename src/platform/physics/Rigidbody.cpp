/*
 * Keeps a rigidbody component and its Bullet body in step. The Bullet body is created with the
 * component; enabling and disabling only add it to the physics world or take it out. Velocities
 * and forces go straight to that body, while mass, gravity, constraints and the kinematic flag are
 * written to the public field first and then handed over by the world's refresh. Move targets are
 * only stored, for the next physics step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/World.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

namespace lamplight {

namespace detail {

// A mass of 0 reaches Bullet as 0.0001, while the component's field keeps the 0.
BodySettings settingsOf(const Rigidbody& owner) {
  // Bullet needs a positive mass for anything that moves.
  return {std::max(owner.mass, 1e-4f), owner.isKinematic, owner.useGravity, owner.drag, owner.angularDrag,
          owner.constraints};
}

BodyState::BodyState(Rigidbody& owner) : owner(owner) {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &empty, btVector3(1, 1, 1));
  body = std::make_unique<btRigidBody>(info);
  // Bodies carry a BodyState here and collider objects a ColliderState, so colliderOf must not be
  // called on a body.
  body->setUserPointer(this);
  // Bullet's defaults put slow walkers to sleep; only truly resting bodies should.
  body->setSleepingThresholds(0.05f, 0.05f);
}

// Members are destroyed in reverse order, so the body goes before the shapes it may point to.
BodyState::~BodyState() = default;

int BodyState::group() const { return applied.kinematic ? kKinematicBody : kDynamicBody; }

void BodyState::holdFrozenAxes() {
  if (!applied.constraints) return;
  // A factor of 0 cancels a frozen axis: factor (1, 0, 1) turns velocity (3, 2, 1) into (3, 0, 1).
  body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
  body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
}

}  // namespace detail

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
  // The world must drop the body before state_ is freed.
  if (state_->world) state_->world->removeBody(*state_);
}

void Rigidbody::onEnable() { engine().service<Physics>().world_->addBody(*state_); }

void Rigidbody::onDisable() {
  if (state_->world) state_->world->removeBody(*state_);
}

glm::vec3 Rigidbody::velocity() const { return detail::toGlm(state_->body->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& value) {
  state_->body->setLinearVelocity(detail::toBullet(value) * state_->body->getLinearFactor());
  // Setting a velocity does not wake a sleeping Bullet body.
  if (!state_->applied.kinematic) state_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return detail::toGlm(state_->body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& value) {
  state_->body->setAngularVelocity(detail::toBullet(value) * state_->body->getAngularFactor());
  if (!state_->applied.kinematic) state_->body->activate(true);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }

glm::quat Rigidbody::rotation() const { return transform().rotation(); }

// A second call before the step replaces the first target.
void Rigidbody::MovePosition(const glm::vec3& target) { state_->movePosition = target; }

void Rigidbody::MoveRotation(const glm::quat& target) { state_->moveRotation = glm::normalize(target); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& body = *state_->body;
  const btVector3 f = detail::toBullet(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides by mass later, so with mass 2 an acceleration of 3 goes in as a force of 6.
    // The lower bound matches settingsOf.
    case ForceMode::Acceleration: body.applyCentralForce(f * std::max(mass, 1e-4f)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    // Unlike applyCentralForce and applyCentralImpulse, setLinearVelocity does not apply the
    // linear factor itself, so frozen axes are masked here.
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
  }
  body.activate(true);
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  // Without a world there is nothing to refresh, and the field alone holds the new value.
  if (state_->world) state_->world->refreshBody(*state_);
}

void Rigidbody::setConstraints(int bits) {
  constraints = bits;
  if (state_->world) state_->world->refreshBody(*state_);
}

void Rigidbody::setMass(float value) {
  mass = value;
  if (state_->world) state_->world->refreshBody(*state_);
}

void Rigidbody::setUseGravity(bool value) {
  useGravity = value;
  if (state_->world) state_->world->refreshBody(*state_);
}

void Rigidbody::wakeUp() {
  // Goes by what Bullet was last given, not by the isKinematic field.
  if (!state_->applied.kinematic) state_->body->activate(true);
}

void Rigidbody::describe(Describer<Rigidbody>& d) {
  d.field("mass", &Rigidbody::mass)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("constraints", &Rigidbody::constraints);
}

}  // namespace lamplight
