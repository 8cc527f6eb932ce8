#pragma once

#include <array>
#include <memory>

namespace lamplight {

class Store;

// The one record of saved progress: levels and unlocks per role, coins, role,
// characters, quality, tutorial and two counters. Every setter saves all fourteen
// values and flushes, so the record and the store always agree (within a
// SaveTogether, once at its end).
//
// The record lives outside scenes, from first use to the end of the process. It
// needs the store the program opened in the data directory, handed over once with
// useStore before the first scene (after the command line has fixed the data
// directory); Instance() before that throws std::logic_error rather than guess a
// location.
class Preferences {
 public:
  // Drops the shared record, if any, and makes the next Instance() create it afresh
  // from this store. Tests call it per test, and with nullptr to drop the record;
  // references obtained from Instance() earlier are invalid afterwards.
  static void useStore(std::shared_ptr<Store> store);

  // The shared record, created on first use with the starting values and then loaded.
  static Preferences& Instance();

  int SeekerLevel() const { return _seekerlevel; }
  int HiderLevel() const { return _hiderlevel; }
  int SeekerLevelUnlock() const { return _seekerlevelUnlock; }
  int HiderLevelUnlock() const { return _hiderlevelUnlock; }
  int Coins() const { return _coins; }
  int RateUs() const { return _rateUs; }
  int GameState() const { return _Gamestate; }
  int Character1() const { return _character1; }
  int Character2() const { return _character2; }
  int Character3() const { return _character3; }
  int CurrentPlayer() const { return _currentplayer; }
  int Quality() const { return _quality; }
  int Tutorial() const { return _tutorial; }
  int Control() const { return _control; }

  void setSeekerLevel(int value);
  void setHiderLevel(int value);
  void setSeekerLevelUnlock(int value);
  void setHiderLevelUnlock(int value);
  void setCoins(int value);
  void setRateUs(int value);
  void setGameState(int value);
  void setCharacter1(int value);
  void setCharacter2(int value);
  void setCharacter3(int value);
  void setCurrentPlayer(int value);
  void setQuality(int value);
  void setTutorial(int value);
  void setControl(int value);

  // While one lives, the setters change the record without saving it; the last to
  // end saves every change at once. A level's reward and the unlock it brings are
  // one save so, and no stop can keep the one without the other.
  class SaveTogether {
   public:
    explicit SaveTogether(Preferences& preferences);
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

   private:
    Preferences& preferences_;
  };

  // Spends `price` coins on character 1, 2 or 3 and marks it bought, in one save, so
  // that no stop between the two can take the coins without the character. False,
  // with nothing changed, for any other id or a balance under the price.
  bool buyCharacter(int id, int price);

  // Reads the fourteen keys, a missing one giving its default.
  void Load();
  // Writes the fourteen keys in load order, then flushes.
  void Save();
  // Deletes every key in the store, the ad consent included, flushes and loads.
  void Reset();

  // The store under the record, for the keys it does not hold (the ad consent).
  Store& store() { return *store_; }

  // Whether the last Save or Reset reached the file.
  bool saved() const { return saved_; }

 private:
  // Key, default and field of each value, in load order.
  struct Field;
  static const std::array<Field, 14>& fields();

  explicit Preferences(std::shared_ptr<Store> store);
  void change(int& field, int value);
  void saveUnlessHeld();

  static inline std::shared_ptr<Store> givenStore_;
  static inline std::unique_ptr<Preferences> _instance;

  std::shared_ptr<Store> store_;
  bool saved_ = true;
  int heldSaves_ = 0;  // SaveTogether scopes alive
  bool changedWhileHeld_ = false;

  int _seekerlevel = 1;
  int _hiderlevel = 1;
  int _seekerlevelUnlock = 1;
  int _hiderlevelUnlock = 1;
  int _coins = 0;
  int _rateUs = 1;
  int _Gamestate = 0;
  int _character1 = 0;
  int _character2 = 0;
  int _character3 = 0;
  int _currentplayer = 0;
  int _quality = 0;
  int _tutorial = 0;
  int _control = 1;
};

}  // namespace lamplight
