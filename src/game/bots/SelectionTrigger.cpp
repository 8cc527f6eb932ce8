#include "game/bots/SelectionTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace lamplight {

void SelectionTrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (auto* animator = other.object().getComponent<Animator>()) animator->SetTrigger("Wave");
  // CharacterSelection.Instance.CheckStatus(other's object name) joins here with the
  // character selection screen.
}

}  // namespace lamplight
