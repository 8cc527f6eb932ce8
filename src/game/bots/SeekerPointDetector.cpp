/*
 * Switches its own box off before calling FindNewPoint, which may pick this same point again and
 * switch it back on.
 */
#include "game/bots/SeekerPointDetector.h"

#include "game/bots/SeekerBotAI.h"
#include "platform/physics/BoxCollider.h"

namespace lamplight {

void SeekerPointDetector::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Bot")) return;
  if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
  if (auto* seeker = other.object().getComponentInParent<SeekerBotAI>()) seeker->FindNewPoint();
}

}  // namespace lamplight
