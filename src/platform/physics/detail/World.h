#pragma once

#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/TriggerPairs.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace lamplight::detail {

// The Bullet world and the bookkeeping between it and the components.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  btDiscreteDynamicsWorld& bullet() { return dynamics_; }

  void addCollider(ColliderState& c);
  void removeCollider(ColliderState& c);
  // Shape or trigger flag changed: rebuilt at the next sync.
  void markDirty(ColliderState& c);

  void addBody(BodyState& b);
  void removeBody(BodyState& b);
  // Applies the rigidbody's fields now (the setters use it).
  void refreshBody(BodyState& b);

  // Moved transforms and changed colliders into Bullet. Fields written directly (not
  // through setters) are compared for every collider with `everything`, otherwise
  // only for those enabled since the last step.
  void sync(bool everything);
  // Moves pending MovePosition targets in, steps and writes dynamic poses back; the
  // broadphase then holds every overlapping pair (and maybe some stale ones).
  void advance(float seconds, const glm::vec3& gravity);
  const std::vector<TriggerEvent>& triggerChanges() { return triggers_.update(dynamics_); }

 private:
  void rebuildShape(ColliderState& c);
  void rebuildIfEdited(ColliderState& c);
  void rebuildCompound(BodyState& b);
  void applySettings(BodyState& b);
  void insert(ColliderState& c);
  void extract(ColliderState& c);
  void attach(ColliderState& c, BodyState* body);
  void place(ColliderState& c, bool reparented);
  void placeBody(BodyState& b);
  void writeBack(BodyState& b);
  void setGravity(const glm::vec3& gravity);
  void wakeBodies();
  BodyState* bodyFor(const ColliderState& c) const;
  // Nothing watched can have moved while the watched change count stays here.
  void markSynced();

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<ColliderState*> colliders_;
  std::vector<BodyState*> bodies_;
  std::vector<ColliderState*> dirty_;
  // Enabled since the last step: their fields are often filled right after adding
  // the component, so queries look at them too.
  std::vector<ColliderState*> fresh_;
  TriggerPairs triggers_;
  static constexpr uint64_t kUnsynced = ~uint64_t{0};
  uint64_t syncedAt_ = kUnsynced;  // Transform::watchedChangeCount() when last in step with Bullet
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace lamplight::detail
