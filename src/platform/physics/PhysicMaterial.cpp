/*
 * Binds each material field to the name the describer knows it by; the chained calls rely on
 * field() returning something that accepts the next one.
 */
#include "platform/physics/PhysicMaterial.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void PhysicMaterial::describe(Describer<PhysicMaterial>& d) {
  d.field("dynamicFriction", &PhysicMaterial::dynamicFriction)
      .field("staticFriction", &PhysicMaterial::staticFriction)
      .field("bounciness", &PhysicMaterial::bounciness)
      .field("frictionCombine", &PhysicMaterial::frictionCombine)
      .field("bounceCombine", &PhysicMaterial::bounceCombine);
}

}  // namespace lamplight
