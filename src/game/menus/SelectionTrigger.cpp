/*
 * Turns a tagged body's entry into a wave and a status check on the shared selection screen.
 */
#include "game/menus/SelectionTrigger.h"

#include "game/menus/CharacterSelection.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void SelectionTrigger::describe(Describer<SelectionTrigger>&) {}

void SelectionTrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // The animator is optional: a body without one skips the wave but still has its status checked.
  if (auto* animator = other.object().getComponent<Animator>()) animator->SetTrigger("Wave");
  if (CharacterSelection::Instance) CharacterSelection::Instance->CheckStatus(other.object().name());
}

}  // namespace lamplight
