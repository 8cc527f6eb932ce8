#include "game/bots/LifeSaver.h"

#include "game/match/GameManager.h"
#include "platform/physics/Collider.h"

namespace lamplight {

void LifeSaver::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player") && GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace lamplight
