#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/World.h"

#include <vector>

namespace lamplight::detail {

void World::rebuildIfEdited(ColliderState& c) {
  // Against the unscaled shape: every step looks at every collider, and the scaling
  // is the same as when it was built.
  if (c.owner.isTrigger != c.trigger || !c.owner.hasLocalShape(c.builtFrom)) rebuildShape(c);
}

void World::markSynced() { syncedAt_ = Transform::watchedChangeCount(); }

void World::sync(bool everything) {
  // The common case between steps: queries in a row with nothing moved in between.
  if (!everything && dirty_.empty() && fresh_.empty() && Transform::watchedChangeCount() == syncedAt_) return;
  for (ColliderState* c : dirty_) {
    c->dirty = false;
    rebuildShape(*c);
    c->watch.remember(c->owner.object());
  }
  dirty_.clear();
  for (ColliderState* c : everything ? colliders_ : fresh_) rebuildIfEdited(*c);
  if (everything) fresh_.clear();
  for (BodyState* b : bodies_) {
    if (everything && settingsOf(b->owner) != b->applied) refreshBody(*b);
    if (b->watch.changed(b->owner.object())) placeBody(*b);
  }
  for (ColliderState* c : colliders_) {
    const PoseWatch::Change change = c->watch.look(c->owner.object());
    if (change != PoseWatch::Change::None) place(*c, change == PoseWatch::Change::Reparented);
  }
  markSynced();
}

void World::advance(float seconds, const glm::vec3& gravity) {
  if (gravity != gravity_) setGravity(gravity);
  std::vector<BodyState*> targeted;
  for (BodyState* b : bodies_) {
    if (b->movePosition || b->moveRotation) {
      btTransform pose = b->body->getWorldTransform();
      if (b->movePosition) pose.setOrigin(toBullet(*b->movePosition));
      if (b->moveRotation) pose.setRotation(toBullet(*b->moveRotation));
      if (b->applied.kinematic) {
        b->body->setWorldTransform(pose);
      } else {
        b->body->setCenterOfMassTransform(pose);
        b->body->activate(true);
      }
      b->movePosition.reset();
      b->moveRotation.reset();
      targeted.push_back(b);
    }
    b->holdFrozenAxes();
  }
  dynamics_.stepSimulation(seconds, 0, seconds);
  for (BodyState* b : bodies_)
    if (!b->applied.kinematic && b->body->isActive()) writeBack(*b);
  for (BodyState* b : targeted)
    if (b->applied.kinematic && b->inWorld()) writeBack(*b);
  // No second pass of the broadphase for the trigger look: moving a box adds its new
  // pairs at once, and pairs gone stale only cost the look an exact test. A second
  // pass would also retire every box moved this step to the broadphase's fixed tree,
  // to be taken out and put back (two tree nodes each) at the next move.
  markSynced();
}

}  // namespace lamplight::detail
