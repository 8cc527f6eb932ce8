/*
 * Turns one entry by the player into calls on the seeker, the match link and the scene objects.
 */
#include "game/bots/NoGoAreaDetector.h"

#include "game/bots/MatchLink.h"
#include "game/bots/SeekerBotAI.h"
#include "platform/core/Switch.h"
#include "platform/physics/Collider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void NoGoAreaDetector::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // This passes the player's own transform, not the spot of entry, so the seeker keeps following
  // as the player moves.
  if (SeekerBotAI::Instance) SeekerBotAI::Instance->ChangePoint(other.transform());
  MatchLink::current().showRegainPrompt();
  MatchLink::current().disablePlayerDetectArea();
  if (transform().childCount() > 0) transform().child(0).object().setActive(false);
  setActive(RegainArea, true);
  object().setActive(false);
}

void NoGoAreaDetector::describe(Describer<NoGoAreaDetector>& d) {
  d.field("RegainArea", &NoGoAreaDetector::RegainArea);
}

}  // namespace lamplight
