/*
 * Polls the hider-bot manager's found count and, when it passes the count last shown, starts one
 * celebration of text, burst and chime. The same update then runs the pop-up's timer, shownFor_,
 * which is negative while nothing is shown, and derives size and opacity from it. start has to run
 * first, since it records the font size that update scales.
 */
#include "game/feel/FoundPopup.h"

#include "game/bots/HiderAI.h"
#include "game/bots/HiderBotManager.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace lamplight {
namespace {

// The pop-up starts this much larger and settles in kSpring seconds; it fades out
// over the last kFade seconds.
constexpr float kStartScale = 1.35f;
constexpr float kSpring = 0.18f;
constexpr float kFade = 0.35f;

}  // namespace

void FoundPopup::describe(Describer<FoundPopup>& d) {
  d.field("popup", &FoundPopup::popup)
      .field("burst", &FoundPopup::burst)
      .field("audio", &FoundPopup::audio)
      .field("chime", &FoundPopup::chime)
      .field("showSeconds", &FoundPopup::showSeconds);
}

void FoundPopup::start() {
  if (popup) {
    baseSize_ = popup->fontSize;
    popup->object().setActive(false);
  }
}

HiderAI* FoundPopup::newlyCaught() {
  HiderAI* found = nullptr;
  for (HiderAI* bot : engine().findObjectsOfType<HiderAI>()) {
    if (!bot->isCaptured) continue;
    const bool seen = std::any_of(known_.begin(), known_.end(), [bot](const Ref<HiderAI>& k) { return k.get() == bot; });
    if (seen) continue;
    // Recorded bots are passed over at the next catch; if two are new at once, both are recorded
    // and the burst goes to the later one in the list.
    known_.emplace_back(bot);
    found = bot;
  }
  return found;
}

void FoundPopup::celebrate(int found, int needed) {
  if (popup) {
    popup->text = "Found " + std::to_string(found) + "/" + std::to_string(needed) + "!";
    popup->object().setActive(true);
    shownFor_ = 0.0f;
  }
  // newlyCaught runs even without a burst, so known_ keeps up.
  if (HiderAI* bot = newlyCaught(); bot && burst) {
    burst->transform().setPosition(bot->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
    burst->Play();
  }
  if (audio && !chime.empty()) audio->PlayOneShot(chime);
}

void FoundPopup::update() {
  HiderBotManager* manager = HiderBotManager::Instance.get();
  if (manager && manager->foundCount() > shownCount_) {
    shownCount_ = manager->foundCount();
    celebrate(shownCount_, manager->noOfHidersToWin);
  }
  if (!popup || shownFor_ < 0.0f) return;
  // Unscaled time keeps the pop-up moving while game time is slowed or stopped.
  shownFor_ += engine().clock().unscaledDeltaTime();
  if (shownFor_ >= showSeconds) {
    popup->object().setActive(false);
    shownFor_ = -1.0f;
    return;
  }
  const float spring = std::min(1.0f, shownFor_ / kSpring);
  // At 0.09 s, halfway through the spring, the scale is 1.35 - 0.35 * 0.5 = 1.175.
  popup->fontSize = baseSize_ * (kStartScale + (1.0f - kStartScale) * spring);
  // With showSeconds 1.4 the text is opaque until 1.05 s and half faded at 1.225 s.
  const float fade = std::clamp((showSeconds - shownFor_) / kFade, 0.0f, 1.0f);
  popup->color = popup->color.withAlpha(fade);
}

}  // namespace lamplight
