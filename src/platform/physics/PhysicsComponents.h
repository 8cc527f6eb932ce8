#pragma once

namespace lamplight {

// Adds BoxCollider, SphereCollider, CapsuleCollider and Rigidbody to the scene files'
// type registry. Calling it again is harmless.
void registerPhysicsComponents();

}  // namespace lamplight
