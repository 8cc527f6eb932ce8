#include "platform/physics/detail/World.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/Materials.h"
#include "platform/physics/detail/ShapeBuild.h"

#include <algorithm>

namespace lamplight::detail {
namespace {

btTransform objectPose(const Object& object) {
  const Transform& t = object.transform();
  return toBullet(t.position(), t.rotation());
}

// The pose of a collider's shape: its object's pose shifted by the scaled centre.
btTransform shapePose(const ColliderState& c) {
  const Transform& t = c.owner.transform();
  const glm::quat rotation = t.rotation();
  return toBullet(t.position() + rotation * c.built.center, rotation);
}

bool nearlySame(const btTransform& a, const btTransform& b) {
  constexpr float kTolerance = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kTolerance;
}

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A pair of two colliders (static solids, triggers, proxies of a body's colliders),
// all kept asleep, only matters to the trigger look: the step's narrow phase would
// pass it by anyway, after a longer look. Most pairs of a level full of triggers are
// of this kind.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (!((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kBodyGroups)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.4 MB
// written through at start-up, every launch. Only pairs with a body get either, far
// fewer than a quarter of that even with 64 bots; past its pool Bullet takes the heap.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

World::World() : configuration_(poolSizes()) {
  dispatcher_.setNearCallback(nearCallback);
  dynamics_.setGravity(toBullet(gravity_));
  // Static colliders, triggers and proxies are moved by us, with their boxes updated then.
  dynamics_.setForceUpdateAllAabbs(false);
  installMaterialCombiner();
}

World::~World() {
  // Bullet's world must not outlive a reference to an object it no longer owns.
  for (ColliderState* c : colliders_) {
    if (c->object.getBroadphaseHandle()) dynamics_.removeCollisionObject(&c->object);
    c->slot = kNotInWorld;
    c->world = nullptr;
    c->body = nullptr;
  }
  for (BodyState* b : bodies_) {
    dynamics_.removeRigidBody(b->body.get());
    b->colliders.clear();
    b->body->setCollisionShape(&b->empty);
    b->compound.reset();
    b->slot = kNotInWorld;
    b->world = nullptr;
  }
}

BodyState* World::bodyFor(const ColliderState& c) const {
  for (const Object* o = &c.owner.object(); o; o = o->parent())
    for (auto& component : o->components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->state_->inWorld())
        return body->state_.get();
  return nullptr;
}

void World::insert(ColliderState& c) {
  const int group = c.group();
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (group != kStaticSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object.setCollisionFlags(flags);
  dynamics_.addCollisionObject(&c.object, group, maskOf(group));
  // Never simulated: pairs of two of these are skipped by the step's narrow phase.
  c.object.forceActivationState(ISLAND_SLEEPING);
}

void World::extract(ColliderState& c) {
  if (c.object.getBroadphaseHandle()) dynamics_.removeCollisionObject(&c.object);
}

void World::addCollider(ColliderState& c) {
  syncedAt_ = kUnsynced;
  c.world = this;
  c.slot = colliders_.size();
  colliders_.push_back(&c);
  c.body = bodyFor(c);
  rebuildShape(c);
  c.setPose(shapePose(c));
  if (c.body) {
    c.body->colliders.push_back(&c);
    c.offset = objectPose(c.body->owner.object()).inverseTimes(shapePose(c));
  }
  insert(c);
  if (c.body) rebuildCompound(*c.body);
  else if (!c.trigger) wakeBodies();
  c.watch.remember(c.owner.object());
  fresh_.push_back(&c);
}

void World::removeCollider(ColliderState& c) {
  syncedAt_ = kUnsynced;
  extract(c);
  if (BodyState* body = c.body) {
    eraseValue(body->colliders, &c);
    c.body = nullptr;
    rebuildCompound(*body);
  } else if (!c.trigger) {
    wakeBodies();
  }
  triggers_.forget(c);
  if (c.dirty) eraseValue(dirty_, &c);
  eraseValue(fresh_, &c);
  c.dirty = false;
  ColliderState* last = colliders_.back();
  colliders_[c.slot] = last;
  last->slot = c.slot;
  colliders_.pop_back();
  c.slot = kNotInWorld;
  c.world = nullptr;
  c.watch.forget();
}

void World::markDirty(ColliderState& c) {
  if (c.dirty || !c.inWorld()) return;
  c.dirty = true;
  dirty_.push_back(&c);
}

void World::rebuildShape(ColliderState& c) {
  c.builtScale = c.owner.transform().lossyScale();
  c.builtFrom = c.owner.localShape();
  c.built = scaledShape(c.builtFrom, c.builtScale);
  ++c.moves;
  // The old shape may still be a child of a compound: it goes after the rebuild.
  std::unique_ptr<btCollisionShape> old = std::move(c.shape);
  c.shape = buildShape(c.built);
  c.shape->setUserPointer(&c);
  c.object.setCollisionShape(c.shape.get());
  c.object.setUserPointer(&c);
  const bool trigger = c.owner.isTrigger;
  if (!c.object.getBroadphaseHandle()) {
    c.trigger = trigger;
    return;
  }
  if (trigger != c.trigger) {
    extract(c);
    c.trigger = trigger;
    triggers_.forget(c);
    insert(c);
  } else {
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(c.object.getBroadphaseHandle(), &dispatcher_);
  }
  const btTransform pose = shapePose(c);
  c.setPose(pose);
  dynamics_.updateSingleAabb(&c.object);
  if (c.body) {
    c.offset = objectPose(c.body->owner.object()).inverseTimes(pose);
    rebuildCompound(*c.body);
  } else if (!c.trigger) {
    wakeBodies();
  }
}

void World::place(ColliderState& c, bool reparented) {
  // A collider reparented under (or away from) a body changes bodies with it.
  if (reparented)
    if (BodyState* body = bodyFor(c); body != c.body) attach(c, body);
  if (c.owner.transform().lossyScale() != c.builtScale) {
    rebuildShape(c);
  } else {
    const btTransform pose = shapePose(c);
    c.setPose(pose);
    dynamics_.updateSingleAabb(&c.object);
    if (c.body) {
      const btTransform offset = objectPose(c.body->owner.object()).inverseTimes(pose);
      if (!nearlySame(offset, c.offset)) {
        c.offset = offset;
        rebuildCompound(*c.body);
      }
    } else if (!c.trigger) {
      wakeBodies();
    }
  }
  c.watch.remember(c.owner.object());
}

void World::attach(ColliderState& c, BodyState* body) {
  BodyState* old = c.body;
  if (old == body) return;
  extract(c);
  if (old) eraseValue(old->colliders, &c);
  c.body = body;
  if (body) {
    body->colliders.push_back(&c);
    c.offset = objectPose(body->owner.object()).inverseTimes(shapePose(c));
  }
  // Changing sides (static or which body) starts its pairs afresh, silently.
  triggers_.forget(c);
  c.setPose(shapePose(c));
  insert(c);
  if (old) rebuildCompound(*old);
  if (body) rebuildCompound(*body);
}

void World::wakeBodies() {
  for (BodyState* b : bodies_)
    if (!b->applied.kinematic) b->body->activate(true);
}

}  // namespace lamplight::detail
