/*
 * Answers the player's entry in two stages: the trigger diverts the seeker and hides the area,
 * then the delayed Regain restores detection.
 */
#include "game/bots/RegainArea.h"

#include "game/bots/MatchLink.h"
#include "game/bots/SeekerBotAI.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void RegainArea::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (divertPoint) {
    if (SeekerBotAI::Instance) SeekerBotAI::Instance->ChangePoint(divertPoint->transform());
    // This must follow ChangePoint, which switches off the box of the target being left; if that
    // is divertPoint already, the reverse order would leave it off.
    if (auto* box = divertPoint->getComponent<BoxCollider>()) box->setEnabled(true);
  }
  if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
  if (auto* look = getComponent<MeshRenderer>()) look->setEnabled(false);
  if (transform().childCount() > 0) transform().child(0).object().setActive(false);
  // The object itself stays active until Regain.
  invoke(&RegainArea::Regain, 5.0f);
}

void RegainArea::Regain() {
  MatchLink::current().enablePlayerDetectArea();
  object().setActive(false);
}

void RegainArea::describe(Describer<RegainArea>& d) {
  d.field("divertPoint", &RegainArea::divertPoint);
  d.operation("Regain", &RegainArea::Regain);
}

}  // namespace lamplight
