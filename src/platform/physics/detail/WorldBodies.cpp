/*
 * Puts rigid bodies into the Bullet world, takes them out, and carries settings, shape and pose
 * between scene objects and Bullet. applySettings fills b.applied, which placeBody,
 * rebuildCompound and setGravity then read, so it has to run first. placeBody copies the scene's
 * pose to Bullet and writeBack copies it the other way; both end by remembering the pose in
 * b.watch, so that the next sync does not take it for a fresh edit.
 */
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/World.h"

#include <algorithm>
#include <cmath>

namespace lamplight::detail {
namespace {

// Bullet damps by (1 - d)^dt; this keeps Rigidbody::drag a rate per second.
float dampingOf(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

// xBit is the flag of the x axis, with y and z in the next two bits. A set bit gives factor 0,
// which stops motion on that axis: constraints holding just xBit << 1 give (1, 0, 1).
btVector3 freeAxes(int constraints, int xBit) {
  return btVector3(constraints & xBit ? 0.0f : 1.0f, constraints & (xBit << 1) ? 0.0f : 1.0f,
                   constraints & (xBit << 2) ? 0.0f : 1.0f);
}

// An object counts as under itself, so colliders on the body's own object are found too.
bool isUnder(const Object& object, const Object& ancestor) {
  for (const Object* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

// Dropping syncedAt_ keeps the next sync from returning early. The slot is the index the body is
// about to take in bodies_.
void World::addBody(BodyState& b) {
  syncedAt_ = kUnsynced;
  b.world = this;
  b.slot = bodies_.size();
  bodies_.push_back(&b);
  applySettings(b);
  placeBody(b);
  dynamics_.addRigidBody(b.body.get(), b.group(), maskOf(b.group()));
  const Object& root = b.owner.object();
  // Takes over colliders at or below this object which bodyFor now assigns to this body; the
  // others stay where they are.
  for (ColliderState* c : colliders_)
    if (c->body != &b && isUnder(c->owner.object(), root) && bodyFor(*c) == &b) attach(*c, &b);
  rebuildCompound(b);
}

// Removal moves the last body into the freed slot. With A, B, C and A removed, C goes to slot 0.
// When b is itself the last one, last->slot writes to b, so kNotInWorld has to be set afterwards.
void World::removeBody(BodyState& b) {
  syncedAt_ = kUnsynced;
  dynamics_.removeRigidBody(b.body.get());
  BodyState* last = bodies_.back();
  bodies_[b.slot] = last;
  last->slot = b.slot;
  bodies_.pop_back();
  b.slot = kNotInWorld;
  // Its colliders go to the next body up, or become static.
  const std::vector<ColliderState*> attached = b.colliders;
  for (ColliderState* c : attached) attach(*c, bodyFor(*c));
  b.colliders.clear();
  // With no colliders left this switches the body to its empty shape and frees the old compound.
  rebuildCompound(b);
  b.world = nullptr;
  b.watch.forget();
  // A pending move would otherwise be carried out by the first step after the body is added again.
  b.movePosition.reset();
  b.moveRotation.reset();
}

void World::refreshBody(BodyState& b) {
  applySettings(b);
  b.holdFrozenAxes();
}

void World::applySettings(BodyState& b) {
  const BodySettings s = settingsOf(b.owner);
  btRigidBody& body = *b.body;
  // Bullet takes group and mask when a body is added, so a change of kinematic while in the world
  // means taking it out and adding it again.
  const bool regroup = body.getBroadphaseHandle() && s.kinematic != b.applied.kinematic;
  if (regroup) dynamics_.removeRigidBody(&body);
  b.applied = s;
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (s.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // Mass 0 marks a Bullet body static; a kinematic one must still be stepped.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Inertia for a body with no solid collider: mass 2 gives (2, 2, 2). A real shape replaces it.
    btVector3 inertia(s.mass, s.mass, s.mass);
    if (body.getCollisionShape() != &b.empty) body.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
    body.setMassProps(s.mass, inertia);
    body.setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    // Bullet's plain setActivationState leaves DISABLE_DEACTIVATION in place, so a body that was
    // kinematic needs the forced call to be able to sleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  const bool falls = s.gravity && !s.kinematic;
  // The flag keeps Bullet from giving the body the world's gravity when it is added or when world
  // gravity changes.
  body.setFlags(falls ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(falls ? toBullet(gravity_) : btVector3(0, 0, 0));
  // Drag 1 gives a damping of about 0.63, leaving about 37% of the speed after one second.
  body.setDamping(dampingOf(s.drag), dampingOf(s.angularDrag));
  body.setLinearFactor(freeAxes(s.constraints, RigidbodyConstraints::FreezePositionX));
  body.setAngularFactor(freeAxes(s.constraints, RigidbodyConstraints::FreezeRotationX));
  if (regroup) {
    dynamics_.addRigidBody(&body, b.group(), maskOf(b.group()));
    body.setGravity(falls ? toBullet(gravity_) : btVector3(0, 0, 0));
  }
}

void World::rebuildCompound(BodyState& b) {
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
  for (ColliderState* c : b.colliders)
    if (!c->trigger) compound->addChildShape(c->offset, c->shape.get());
  btRigidBody& body = *b.body;
  body.setCollisionShape(compound->getNumChildShapes() ? static_cast<btCollisionShape*>(compound.get()) : &b.empty);
  if (body.getBroadphaseHandle()) {
    // Cached pairs may still hold contact data for the old child shapes, so they are cleared
    // before the old compound is freed below.
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher_);
    dynamics_.updateSingleAabb(&body);
  }
  b.compound = std::move(compound);
  // The mass is unchanged, but the inertia follows from the new shape.
  if (!b.applied.kinematic) {
    btVector3 inertia(b.applied.mass, b.applied.mass, b.applied.mass);
    if (body.getCollisionShape() != &b.empty) body.getCollisionShape()->calculateLocalInertia(b.applied.mass, inertia);
    body.setMassProps(b.applied.mass, inertia);
    body.updateInertiaTensor();
    body.activate(true);
  }
}

void World::placeBody(BodyState& b) {
  const Transform& t = b.owner.transform();
  const btTransform pose = toBullet(t.position(), t.rotation());
  btRigidBody& body = *b.body;
  if (b.applied.kinematic) {
    // The step derives the kinematic velocity from the last pose to this one.
    body.setWorldTransform(pose);
  } else {
    // Unlike setWorldTransform, this also moves the interpolation pose, so the jump is not taken
    // for motion.
    body.setCenterOfMassTransform(pose);
    body.activate(true);
  }
  if (body.getBroadphaseHandle()) dynamics_.updateSingleAabb(&body);
  b.watch.remember(b.owner.object());
}

void World::writeBack(BodyState& b) {
  const btTransform& pose = b.body->getWorldTransform();
  b.owner.transform().setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
  b.watch.remember(b.owner.object());
  // Attached colliders have collision objects of their own, which must follow the body.
  for (ColliderState* c : b.colliders) {
    c->setPose(pose * c->offset);
    dynamics_.updateSingleAabb(&c->object);
    c->watch.remember(c->owner.object());
  }
}

void World::setGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  dynamics_.setGravity(toBullet(gravity));
  // Bullet's own setGravity passes over sleeping bodies, so falling ones are set and woken here.
  for (BodyState* b : bodies_) {
    if (!b->applied.gravity || b->applied.kinematic) continue;
    b->body->setGravity(toBullet(gravity));
    b->body->activate(true);
  }
}

}  // namespace lamplight::detail
