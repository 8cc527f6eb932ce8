/*
 * Keeps the saved progress in memory and mirrors it to a key-value store. One table ties each key
 * to its default and its member, and loading and saving both walk that table. Setters and
 * purchases change members and then pass through one gate, which either saves at once or, while a
 * SaveTogether is alive, only notes that a save is due. useStore must supply a store before the
 * first Instance call.
 */
#include "game/progress/Preferences.h"

#include "game/progress/Saturating.h"
#include "platform/store/Store.h"

#include <stdexcept>

namespace lamplight {

struct Preferences::Field {
  const char* key;
  int defaultValue;
  int Preferences::*value;
};

const std::array<Preferences::Field, 14>& Preferences::fields() {
  // A new value needs a row here and a larger array size. Extra rows do not compile, but a size
  // without its row leaves a null key and member pointer for Load and Save to use.
  static const std::array<Field, 14> table = {{
      {"seekerlevel", 1, &Preferences::_seekerlevel},
      {"seekerlevelUnlock", 1, &Preferences::_seekerlevelUnlock},
      {"hiderlevel", 1, &Preferences::_hiderlevel},
      {"hiderlevelUnlock", 1, &Preferences::_hiderlevelUnlock},
      {"coins", 0, &Preferences::_coins},
      {"rateUs", 1, &Preferences::_rateUs},
      {"control", 1, &Preferences::_control},
      {"gamestate", 1, &Preferences::_Gamestate},
      {"character1", 0, &Preferences::_character1},
      {"character2", 0, &Preferences::_character2},
      {"character3", 0, &Preferences::_character3},
      {"currentplayer", 0, &Preferences::_currentplayer},
      {"quality", 0, &Preferences::_quality},
      {"tutorial", 0, &Preferences::_tutorial},
  }};
  return table;
}

void Preferences::useStore(std::shared_ptr<Store> store) {
  // The old record is dropped without a save; the next Instance call loads from the new store.
  _instance.reset();
  givenStore_ = std::move(store);
}

Preferences& Preferences::Instance() {
  if (!_instance) {
    if (!givenStore_) throw std::logic_error("Preferences used before the program gave it the data directory's store");
    _instance.reset(new Preferences(givenStore_));
    _instance->Load();
  }
  return *_instance;
}

Preferences::Preferences(std::shared_ptr<Store> store) : store_(std::move(store)) {}

void Preferences::Load() {
  for (const Field& field : fields()) this->*field.value = store_->get(field.key, field.defaultValue);
}

void Preferences::Save() {
  for (const Field& field : fields()) store_->set(field.key, this->*field.value);
  saved_ = store_->flush();
}

// Load only reads, so after a reset the members hold the defaults while their keys stay absent
// from the store until the next save.
void Preferences::Reset() {
  store_->deleteAll();
  saved_ = store_->flush();
  Load();
}

// Values are stored as given, with no range check, and setting an equal value still saves.
void Preferences::change(int& field, int value) {
  field = value;
  saveUnlessHeld();
}

void Preferences::saveUnlessHeld() {
  if (heldSaves_ > 0) changedWhileHeld_ = true;
  else Save();
}

Preferences::SaveTogether::SaveTogether(Preferences& preferences) : preferences_(preferences) {
  ++preferences_.heldSaves_;
}

Preferences::SaveTogether::~SaveTogether() {
  // Scopes may nest: with two alive, the inner end takes the count from 2 to 1 and returns, and
  // the outer end reaches 0 and saves, provided something changed.
  if (--preferences_.heldSaves_ > 0 || !preferences_.changedWhileHeld_) return;
  preferences_.changedWhileHeld_ = false;
  preferences_.Save();
}

bool Preferences::buyCharacter(int id, int price) {
  // An unknown id leaves the pointer null and is refused before anything changes. A balance equal
  // to the price is enough: 50 coins buy at 50 and leave 0.
  int* bought = id == 1 ? &_character1 : id == 2 ? &_character2 : id == 3 ? &_character3 : nullptr;
  if (!bought || price > _coins) return false;
  _coins = saturatingSubtract(_coins, price);
  *bought = 1;
  saveUnlessHeld();
  return true;
}

void Preferences::setSeekerLevel(int value) { change(_seekerlevel, value); }
void Preferences::setHiderLevel(int value) { change(_hiderlevel, value); }
void Preferences::setSeekerLevelUnlock(int value) { change(_seekerlevelUnlock, value); }
void Preferences::setHiderLevelUnlock(int value) { change(_hiderlevelUnlock, value); }
void Preferences::setCoins(int value) { change(_coins, value); }
void Preferences::setRateUs(int value) { change(_rateUs, value); }
void Preferences::setGameState(int value) { change(_Gamestate, value); }
void Preferences::setCharacter1(int value) { change(_character1, value); }
void Preferences::setCharacter2(int value) { change(_character2, value); }
void Preferences::setCharacter3(int value) { change(_character3, value); }
void Preferences::setCurrentPlayer(int value) { change(_currentplayer, value); }
void Preferences::setQuality(int value) { change(_quality, value); }
void Preferences::setTutorial(int value) { change(_tutorial, value); }
void Preferences::setControl(int value) { change(_control, value); }

}  // namespace lamplight
