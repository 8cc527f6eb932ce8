/*
 * Resolves a hit's transform and rigidbody through its collider pointer, which must be set.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace lamplight {

Transform& RaycastHit::transform() const { return collider->transform(); }

Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace lamplight
