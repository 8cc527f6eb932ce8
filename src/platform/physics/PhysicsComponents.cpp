/*
 * Puts the concrete collider types and the rigidbody into the global type registry, each under its
 * class name, so it has to run before anything looks them up there.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerPhysicsComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<Rigidbody>("Rigidbody");
}

}  // namespace lamplight
