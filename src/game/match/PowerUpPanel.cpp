// The power-up panel of GameManager: its slide, its buttons and the purchases.
#include "game/match/GameManager.h"

#include "game/match/PowerUpId.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/progress/Saturating.h"
#include "game/shell/TutorialSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Switch.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

#include <cmath>
#include <string>

namespace lamplight {

using namespace match;

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kButtonFadeSeconds = 0.1f;
// Dimmed but still visible, so a power-up out of reach keeps its place and price on the panel.
constexpr float kDisabledAlpha = 0.5f;
// Long enough to read the figures run down, short enough to be over before the
// player looks back at the match.
constexpr float kCoinCountSeconds = 0.6f;

}  // namespace

void GameManager::EnableFeaturePanel() {
  if (FeaturePanel) FeaturePanel->object().setActive(true);
  // A panel that starts open shows its buttons at once, so they must match the
  // balance before the first tap.
  CheckBonusStatus();
}

void GameManager::DisableFeaturePanel() {
  if (FeaturePanel) FeaturePanel->object().setActive(false);
}

void GameManager::OpenFeaturePanel() {
  PlaySound();
  // Done before the slide, so the buttons already match role and balance as they come into view.
  CheckBonusStatus();
  slideFeaturePanel(0.0f, true);
}

void GameManager::CloseFeaturePanel() {
  PlaySound();
  slideFeaturePanel(FeaturePanelClosedX, false);
}

void GameManager::slideFeaturePanel(float x, bool opening) {
  if (!FeaturePanel) return;
  // A new slide replaces one under way, whose ending would undo this one's buttons.
  slide_.cancel();
  RectTransform* panel = FeaturePanel.get();
  // The slide starts from the panel's present x: closed again while at -40, it runs from -40 to
  // FeaturePanelClosedX, still over the full half second.
  slide_ = engine()
               .service<Tweens>()
               .value(*panel, [panel] { return panel->anchoredPosition.x; }, x, kSlideSeconds,
                      [panel](float value) { panel->anchoredPosition.x = value; })
               .setIgnoreTimeScale()
               .onComplete([self = Ref<GameManager>(this), opening] {
                 // The slide may outlast this component, so the callback holds a Ref and tests it.
                 if (!self) return;
                 // The two buttons swap only when the slide ends; until then the earlier one stays
                 // up, and pressing it starts a new slide.
                 setActive(self->OpenBtn, !opening);
                 setActive(self->CloseBtn, opening);
                 if (opening && tutorialRunning()) TutorialSteps::Instance->FeaturePanelOpened();
               });
}

void GameManager::CheckBonusStatus() {
  const int role = Preferences::Instance().GameState();
  if (role != kHiderRole && role != kSeekerRole) return;
  const int coins = Preferences::Instance().Coins();
  // A balance equal to the price is enough, the same test as in canBuy, so a lit button and an
  // accepted purchase agree.
  auto byBalance = [&](const Ref<Button>& btn, int price) {
    if (!btn) return;
    if (coins >= price) EnableButton(*btn);
    else DisableButton(*btn);
  };
  if (role == kHiderRole) {
    byBalance(FreezeBtn, FreezePrice);
    byBalance(StealthBtn, StealthPrice);
    byBalance(DroneBtn, DronePrice);
  } else {
    // Stealth serves hiders only, so for a seeker it is off whatever the balance; canBuy applies
    // the same rule.
    if (StealthBtn) DisableButton(*StealthBtn);
    byBalance(FreezeBtn, FreezePrice);
    byBalance(DroneBtn, DronePrice);
  }
}

void GameManager::EnableButton(Button& btn) {
  // Takes effect at once; the fade that follows is only for the eye.
  btn.interactable = true;
  if (auto* image = btn.getComponent<Image>()) tweenAlpha(*image, 1.0f, kButtonFadeSeconds);
}

void GameManager::DisableButton(Button& btn) {
  btn.interactable = false;
  if (auto* image = btn.getComponent<Image>()) tweenAlpha(*image, kDisabledAlpha, kButtonFadeSeconds);
}

int GameManager::priceOf(int id) const {
  switch (id) {
    case kFreeze: return FreezePrice;
    case kDrone: return DronePrice;
    case kStealth: return StealthPrice;
    // An unknown id costs 0, which a balance of 0 would cover, so canBuy has to check the range
    // itself.
    default: return 0;
  }
}

bool GameManager::canBuy(int id) const {
  const int role = Preferences::Instance().GameState();
  // Freeze and drone view need either role, stealth the hider role. An id such as 7 passes this
  // line and is turned away by the next.
  const bool offered = id == kStealth ? role == kHiderRole : (role == kHiderRole || role == kSeekerRole);
  if (!offered || id < kFreeze || id > kStealth) return false;
  return Preferences::Instance().Coins() >= priceOf(id);
}

void GameManager::SpendOnBonus(int id) {
  auto& prefs = Preferences::Instance();
  if (id >= kFreeze && id <= kStealth) {
    const int before = prefs.Coins();
    // The new balance must be saved before the calls below, which read it. With 120 coins and a
    // price of 50, 70 are saved, a button priced at 100 goes dim, and the label runs from 120 to
    // 70.
    prefs.setCoins(saturatingSubtract(before, priceOf(id)));
    CheckBonusStatus();
    ShowCoins();
    countCoinsDown(before, prefs.Coins());
    return;
  }
  // An unknown id charges nothing and only refreshes the coin display.
  ShowCoins();
}

void GameManager::countCoinsDown(int from, int to) {
  // A power-up priced at 0 leaves the balance as it was, so there is nothing to run down.
  if (!Coinstxt || from == to) return;
  // Stops the run of an earlier purchase, or two tweens would write to the same label.
  coinCount_.cancel();
  Text* label = Coinstxt.get();
  // The saved balance is already the new one; only the figure runs down to it.
  coinCount_ = engine()
                   .service<Tweens>()
                   .value(*label, static_cast<float>(from), static_cast<float>(to), kCoinCountSeconds,
                          [label](float value) {
                            // Rounded to the nearest coin, not cut off: 70.6 shows as 71.
                            label->text = std::to_string(static_cast<int>(std::lround(value))) + " $";
                          })
                   .setEase(Ease::QuadOut)
                   .setIgnoreTimeScale();
}

// Writes each price into the text found under its button; a missing button or text is passed over.
void GameManager::showPrices() {
  auto show = [](const Ref<Button>& btn, int price) {
    if (!btn) return;
    if (auto* label = btn->object().getComponentInChildren<Text>(true)) label->text = std::to_string(price);
  };
  show(FreezeBtn, FreezePrice);
  show(DroneBtn, DronePrice);
  show(StealthBtn, StealthPrice);
}

}  // namespace lamplight
