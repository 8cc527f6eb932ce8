#include "game/bots/PlayerAreaDetector.h"

#include "game/bots/SeekerBotAI.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void PlayerAreaDetector::start() {
  if (transform().childCount() > 0) myPoint = transform().child(0);
}

void PlayerAreaDetector::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player") || !myPoint) return;
  // Retargeting first: when the seeker is already heading here, retargeting switches
  // this very point off, and it must end up on or the seeker never moves on from it.
  if (SeekerBotAI::Instance) SeekerBotAI::Instance->ChangePoint(myPoint);
  if (auto* box = myPoint->object().getComponent<BoxCollider>()) box->setEnabled(true);
}

void PlayerAreaDetector::describe(Describer<PlayerAreaDetector>& d) {
  d.field("myPoint", &PlayerAreaDetector::myPoint);
}

}  // namespace lamplight
