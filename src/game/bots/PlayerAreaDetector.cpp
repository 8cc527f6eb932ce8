#include "game/bots/PlayerAreaDetector.h"

#include "game/bots/SeekerBotAI.h"
#include "platform/physics/BoxCollider.h"

namespace lamplight {

void PlayerAreaDetector::start() {
  if (transform().childCount() > 0) myPoint = transform().child(0);
}

void PlayerAreaDetector::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player") || !myPoint) return;
  if (auto* box = myPoint->object().getComponent<BoxCollider>()) box->setEnabled(true);
  if (SeekerBotAI::Instance) SeekerBotAI::Instance->ChangePoint(myPoint);
}

}  // namespace lamplight
