#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene_io/Describable.h"

#include <memory>

namespace lamplight {

class Rigidbody;
namespace detail {
struct ColliderState;
class World;
}

// A solid or trigger volume on an object, in the physics world while it is active
// and enabled. It takes its object's layer (read at query time, so layer changes
// count at once) and its object's pose and lossy scale.
//
// Belonging to a rigidbody: a collider on the object of an enabled Rigidbody, or on
// any of its children, moves with that body (the nearest one up the parents).
// Without one it is static: it may still be moved through its transform.
//
// Trigger rule: a trigger reports enter and exit for a pair only when at least one
// of the two colliders belongs to a rigidbody (kinematic counts); two static ones
// never report. Run-time changes of shape, trigger flag and material go through the
// setters, which queries see at once; direct field writes are picked up at the next
// physics step (and by queries too while the collider was enabled since the last step,
// so filling the fields right after adding the component just works).
class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicMaterial material;

  template <class T>
  static void describeBase(Describer<T>& d) {
    d.field("isTrigger", &Collider::isTrigger).field("material", &Collider::material);
  }

  Collider();
  ~Collider() override;

  void setTrigger(bool trigger);
  // Wakes the body it belongs to, so a resting body feels the new friction.
  void setMaterial(const PhysicMaterial& newMaterial);
  // The rigidbody this collider moves with, or nullptr when static or out of the world.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape at the object's current pose.
  Bounds bounds() const;

  // The shape in the object's frame, unscaled.
  virtual ColliderShape localShape() const = 0;
  // localShape() == shape, without handing a shape back: every physics step
  // asks it of every collider, to catch fields written without their setters.
  virtual bool hasLocalShape(const ColliderShape& shape) const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Subclasses call this after changing their shape fields.
  void reshaped();

 private:
  friend class Physics;
  friend class detail::World;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace lamplight
