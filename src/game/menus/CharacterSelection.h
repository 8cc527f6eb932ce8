#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>
#include <vector>

namespace lamplight {

class Image;
class ParticleSystem;
class Text;

// What the character screen shows of one character; the match reads none of it.
struct Characteristics {
  std::string Name;
  float power = 0.0f;       // bar fills, 0 to 1
  float vision = 0.0f;
  float bonusdelay = 0.0f;
  int Price = 0;            // coins

  static void describe(Describer<Characteristics>& d);
};

// The character screen: browse the four characters on the stage, buy a locked one
// with coins, and go on to the match with the one displayed. Every browse step saves
// the displayed character as the chosen one; only a free or bought one can go on.
class CharacterSelection : public Component {
 public:
  static inline Ref<CharacterSelection> Instance;
  int currentPos = 0;  // 90 per character, deciding where browsing wraps
  int currentId = 0;
  Ref<Object> CharacterTrigger;       // carries SelectionTrigger; switched on 0.2 s in
  std::vector<Ref<Object>> Character;  // index = character id; 1 to 3 have a "Lock" child
  std::vector<Characteristics> PlayerCharacteristics;
  Ref<ParticleSystem> BuyParticles;
  Ref<Image> PowerBar;
  Ref<Image> VisionBar;
  Ref<Image> BonusBar;
  Ref<Text> PriceText;
  Ref<Text> CoinsText;
  Ref<Object> BuyBtn;
  Ref<Object> NextBtn;
  Ref<Text> NameText;
  Ref<Transform> Stage;     // sways slowly, so the character is seen from both sides
  float stageSwayDegrees = 30.0f;

  static void describe(Describer<CharacterSelection>& d);

  void awake() override;
  void start() override;
  void update() override;

  void next();
  void previous();
  void Buy();
  void NextScene();
  void Back();

  void CheckStatus(const std::string& id);
  void ShowCharacteristics();
  void ShowCoins();
  void UnlockCharacter();
  void EnableTrigger();
  void PlaySound();

 private:
  bool bought(int id) const;
  void show(int id, bool active);
};

}  // namespace lamplight
