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
  HiderAI* bot = other.object().getComponentInParent<HiderAI>();  // none on the seeker bot
  if (isOccupied) {
    if (bot && &bot->object() == BotParent.get()) {
      occupantInside_ = true;  // back on its own point: nobody is sent anywhere
      return;
    }
    HiderAI* occupant = BotParent ? BotParent->getComponent<HiderAI>() : nullptr;
    if (occupant && occupantInside()) {
      if (!occupant->isCaptured) {
        // The occupant makes room; the bot that came in runs on to its own point.
        SendBotOtherPoint();
        log::line("occupied bot Trigger");
        if (bot && isTargetOf(*bot)) take(*bot);
      } else if (bot && isTargetOf(*bot)) {
        bot->FindNewPoint();  // a caught bot keeps its place
      }
      return;
    }
    // The recorded occupant has left: the point is free again.
  }
  if (!bot) return;  // the seeker bot, or a body that is no hider
  take(*bot);
  log::line("Not occupied bot Trigger");
}

void HidePointDetector::onTriggerExit(Collider& other) {
  if (!BotParent || !other.object().compareTag("Bot")) return;
  HiderAI* bot = other.object().getComponentInParent<HiderAI>();
  if (bot && &bot->object() == BotParent.get()) occupantInside_ = false;
}

void HidePointDetector::take(HiderAI& bot) {
  isOccupied = true;
  BotParent = bot.object();
  occupantInside_ = true;
  StopBotOnPoint();
}

// A bot switched off inside the volume reports no exit.
bool HidePointDetector::occupantInside() const {
  return BotParent && occupantInside_ && BotParent->activeInHierarchy();
}

bool HidePointDetector::isTargetOf(const HiderAI& bot) const { return bot.CurTarget.get() == &transform(); }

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
