/*
 * Decides what a sighting by the cone leads to, with isBot choosing between a catch by the seeker
 * bot and one by the player.
 */
#include "game/bots/FieldOfView.h"

#include "game/bots/BotSwitch.h"
#include "game/bots/HiderAI.h"
#include "game/bots/MatchLink.h"
#include "game/bots/SeekerBotAI.h"
#include "game/player/vThirdPersonInput.h"
#include "platform/core/Switch.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void FieldOfView::describe(Describer<FieldOfView>& d) {
  describeBase(d);
  d.field("isBot", &FieldOfView::isBot);
}

void FieldOfView::targetSeen(Transform& target) {
  target.object().setLayer(bots::layerNamed("Default"));
  if (isBot) {
    // The catcher is looked up from the cone's own object, whereas the caught hider below is
    // looked up from the target.
    if (auto* seeker = object().getComponentInParent<SeekerBotAI>()) seeker->Captured();
    return;
  }
  if (auto* hider = target.object().getComponentInParent<HiderAI>()) hider->Captured();
  if (auto* player = object().getComponentInParent<vThirdPersonInput>()) player->ShowVictory();
  MatchLink::current().resetAllAxis();
}

}  // namespace lamplight
