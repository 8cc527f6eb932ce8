/*
 * Registers the two animation components in the global TypeRegistry, under the names that scene
 * files use for them.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/CharacterRig.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerAnimComponents() {
  auto& registry = TypeRegistry::global();
  registry.add<Animator>("Animator");
  registry.add<CharacterRig>("CharacterRig");
}

}  // namespace lamplight
