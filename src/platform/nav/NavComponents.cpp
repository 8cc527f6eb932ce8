/*
 * Enters the two navigation components in the global type registry under string names, separate
 * from the C++ class names.
 */
#include "platform/nav/NavComponents.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerNavComponents() {
  TypeRegistry& registry = TypeRegistry::global();
  registry.add<NavMeshSurface>("NavMeshSurface");
  registry.add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace lamplight
