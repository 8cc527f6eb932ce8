#include "game/bots/HidePointDetector.h"

#include "game/bots/HiderAI.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void HidePointDetector::describe(Describer<HidePointDetector>& d) {
  d.field("isOccupied", &HidePointDetector::isOccupied).field("SitPlace", &HidePointDetector::SitPlace);
  d.operation("StopBotOnPoint", &HidePointDetector::StopBotOnPoint)
      .operation("SendBotOtherPoint", &HidePointDetector::SendBotOtherPoint);
}

void HidePointDetector::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Bot")) return;
  if (isOccupied) {
    // The occupant makes room; the bot that came in runs on to its own point.
    SendBotOtherPoint();
    log::line("occupied bot Trigger");
    return;
  }
  HiderAI* bot = other.object().getComponentInParent<HiderAI>();
  if (!bot) return;  // the seeker bot, or a body that is no hider
  isOccupied = true;
  BotParent = bot->object();
  StopBotOnPoint();
  log::line("Not occupied bot Trigger");
}

void HidePointDetector::StopBotOnPoint() {
  HiderAI* bot = BotParent ? BotParent->getComponent<HiderAI>() : nullptr;
  if (!bot) return;
  bot->OnTarget = true;
  if (SitPlace) bot->SitMeOnPoint();
  else bot->StopMeOnPoint();
}

void HidePointDetector::SendBotOtherPoint() {
  if (HiderAI* bot = BotParent ? BotParent->getComponent<HiderAI>() : nullptr) bot->FindNewPoint();
}

}  // namespace lamplight
