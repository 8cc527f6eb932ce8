/*
 * Drives the character screen from one pair of values, currentPos and currentId, which next and
 * previous move together. Each step hides the old character, shows the new one, refreshes lock,
 * buttons and price through CheckStatus, then saves the choice and fills the bars through
 * ShowCharacteristics. Buying goes from Buy to UnlockCharacter, which charges and unlocks in
 * Preferences and runs CheckStatus again, so the screen follows the saved state. Ownership is read
 * from Preferences each time and not cached here.
 */
#include "game/menus/CharacterSelection.h"

#include "game/ads/AdsManager.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

#include <cmath>

namespace lamplight {

void Characteristics::describe(Describer<Characteristics>& d) {
  d.field("Name", &Characteristics::Name)
      .field("power", &Characteristics::power)
      .field("vision", &Characteristics::vision)
      .field("bonusdelay", &Characteristics::bonusdelay)
      .field("Price", &Characteristics::Price);
}

void CharacterSelection::describe(Describer<CharacterSelection>& d) {
  d.field("currentPos", &CharacterSelection::currentPos)
      .field("currentId", &CharacterSelection::currentId)
      .field("CharacterTrigger", &CharacterSelection::CharacterTrigger)
      .field("Character", &CharacterSelection::Character)
      .field("PlayerCharacteristics", &CharacterSelection::PlayerCharacteristics)
      .field("BuyParticles", &CharacterSelection::BuyParticles)
      .field("PowerBar", &CharacterSelection::PowerBar)
      .field("VisionBar", &CharacterSelection::VisionBar)
      .field("BonusBar", &CharacterSelection::BonusBar)
      .field("PriceText", &CharacterSelection::PriceText)
      .field("CoinsText", &CharacterSelection::CoinsText)
      .field("BuyBtn", &CharacterSelection::BuyBtn)
      .field("NextBtn", &CharacterSelection::NextBtn)
      .field("NameText", &CharacterSelection::NameText)
      .field("Stage", &CharacterSelection::Stage)
      .field("stageSwayDegrees", &CharacterSelection::stageSwayDegrees);
  d.operation("next", &CharacterSelection::next)
      .operation("previous", &CharacterSelection::previous)
      .operation("Buy", &CharacterSelection::Buy)
      .operation("NextScene", &CharacterSelection::NextScene)
      .operation("Back", &CharacterSelection::Back)
      .operation("EnableTrigger", &CharacterSelection::EnableTrigger);
}

void CharacterSelection::awake() { Instance = this; }

void CharacterSelection::start() {
  invoke(&CharacterSelection::EnableTrigger, 0.2f);
  ShowCharacteristics();
  ShowCoins();
  // One pass per character sets its lock. Every pass also rewrites the shared buy and next
  // buttons, which is why they are set again after the loop.
  for (size_t i = 0; i < Character.size(); ++i) CheckStatus(std::to_string(i));
  // Until the stage reports the displayed character, the buttons are the free one's.
  if (BuyBtn) BuyBtn->setActive(false);
  if (NextBtn) NextBtn->setActive(true);
  if (AdsManager* ads = AdsManager::instance(engine())) ads->Show_Priority_InterStitialAd(AdNetworkPriorities::Admob);
}

void CharacterSelection::update() {
  if (!Stage) return;
  // Follows the clock's time, not a running sum, so the angle cannot drift. With the default 30
  // degrees the stage swings between 150 and 210, and one full sway takes 2π / 0.7, about 9
  // seconds of clock time.
  const float seconds = static_cast<float>(engine().clock().time());
  Stage->setLocalEulerAngles({0.0f, 180.0f + stageSwayDegrees * std::sin(seconds * 0.7f), 0.0f});
}

// Character 0 is free and counts as bought. Ids outside 0 to 3 count as not bought, so NextScene
// refuses them too.
bool CharacterSelection::bought(int id) const {
  const auto& prefs = Preferences::Instance();
  if (id == 1) return prefs.Character1() == 1;
  if (id == 2) return prefs.Character2() == 1;
  if (id == 3) return prefs.Character3() == 1;
  return id == 0;
}

// Sets the lock of character `id` and the shared buttons and price label. Ids other than "0" to
// "3" change nothing. The lock and the buttons follow `id`, while a locked character's price comes
// from currentId, so the two agree when `id` is the displayed character, as in next and previous.
void CharacterSelection::CheckStatus(const std::string& id) {
  if (id == "0") {
    if (BuyBtn) BuyBtn->setActive(false);
    if (NextBtn) NextBtn->setActive(true);
    if (PriceText) PriceText->text = "Free";
    return;
  }
  if (id != "1" && id != "2" && id != "3") return;
  const int n = id[0] - '0';
  // The bounds test comes before the indexing, so a scene with fewer characters gives no lock
  // object and still updates the buttons.
  Object* lock = static_cast<size_t>(n) < Character.size() && Character[n] ? Character[n]->child("Lock") : nullptr;
  const bool locked = !bought(n);
  if (lock) lock->setActive(locked);
  if (BuyBtn) BuyBtn->setActive(locked);
  if (NextBtn) NextBtn->setActive(!locked);
  if (!PriceText) return;
  // A locked character's price is the displayed one's, as the screen shows that one.
  const bool known = static_cast<size_t>(currentId) < PlayerCharacteristics.size() && currentId >= 0;
  PriceText->text = !locked ? "Purchased" : known ? std::to_string(PlayerCharacteristics[currentId].Price) : "";
}

// The choice is saved before the range check, so an id without characteristics is saved as well
// and only the bars and the name keep their old content. As start calls this, opening the screen
// already saves currentId.
void CharacterSelection::ShowCharacteristics() {
  Preferences::Instance().setCurrentPlayer(currentId);
  if (currentId < 0 || static_cast<size_t>(currentId) >= PlayerCharacteristics.size()) return;
  const Characteristics& shown = PlayerCharacteristics[currentId];
  if (PowerBar) tweenFill(*PowerBar, shown.power, 0.2f);
  if (VisionBar) tweenFill(*VisionBar, shown.vision, 0.2f);
  if (BonusBar) tweenFill(*BonusBar, shown.bonusdelay, 0.2f);
  if (NameText) NameText->text = shown.Name;
}

void CharacterSelection::ShowCoins() {
  if (CoinsText) CoinsText->text = std::to_string(Preferences::Instance().Coins());
}

void CharacterSelection::show(int id, bool active) {
  if (id >= 0 && static_cast<size_t>(id) < Character.size() && Character[id]) Character[id]->setActive(active);
}

// Positions 0, 90, 180 and 270 stand for ids 0 to 3. At 270 the step wraps to 0 and id 0; from 90
// (id 1) it goes to 180 (id 2). The wrap is decided by currentPos alone, so the two values must
// always change together.
void CharacterSelection::next() {
  PlaySound();
  show(currentId, false);
  if (currentPos >= 270) {
    currentPos = 0;
    currentId = 0;
  } else {
    currentPos += 90;
    currentId += 1;
  }
  show(currentId, true);
  CheckStatus(std::to_string(currentId));
  ShowCharacteristics();
}

void CharacterSelection::previous() {
  show(currentId, false);
  PlaySound();
  if (currentPos > 0) {
    currentId -= 1;
    currentPos -= 90;
  } else {
    // Wraps to the last character: with four of them, position 270 and id 3. The position is fixed
    // but the id comes from the list's size, so another number of characters would need this 270
    // and the one in next changed.
    currentPos = 270;
    currentId = static_cast<int>(Character.size()) - 1;
  }
  show(currentId, true);
  CheckStatus(std::to_string(currentId));
  ShowCharacteristics();
}

void CharacterSelection::Buy() {
  PlaySound();
  if (currentId < 0 || static_cast<size_t>(currentId) >= PlayerCharacteristics.size()) return;
  const int price = PlayerCharacteristics[currentId].Price;
  // A price equal to the coins held is allowed: 500 coins buy a character costing 500.
  if (price > Preferences::Instance().Coins()) return;
  UnlockCharacter();
  ShowCoins();
}

// Accepts ids 1 to 3 that have characteristics; the free character is never charged. If
// buyCharacter returns false, the lock and buttons stay as they are, with no particles or sound.
void CharacterSelection::UnlockCharacter() {
  if (currentId < 1 || currentId > 3 || static_cast<size_t>(currentId) >= PlayerCharacteristics.size()) return;
  // The coins and the unlock go to disk together, or neither does.
  if (!Preferences::Instance().buyCharacter(currentId, PlayerCharacteristics[currentId].Price)) return;
  CheckStatus(std::to_string(currentId));
  if (BuyParticles) BuyParticles->Play();
  if (SoundManager::Instance) SoundManager::Instance->PlayCharacterUnlockSound();
}

void CharacterSelection::NextScene() {
  PlaySound();
  // The next button shows before the stage has reported; a locked character stays here.
  if (!bought(currentId)) return;
  engine().service<SceneManager>().loadScene(scenes::kLoadingScene);
}

void CharacterSelection::Back() {
  PlaySound();
  engine().service<SceneManager>().loadScene(scenes::kLevelSelection);
}

void CharacterSelection::EnableTrigger() {
  if (CharacterTrigger) CharacterTrigger->setActive(true);
}

void CharacterSelection::PlaySound() { SoundManager::clickIfPresent(); }

}  // namespace lamplight
