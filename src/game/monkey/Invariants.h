#pragma once

#include "platform/core/Handle.h"
#include "platform/input/Key.h"

#include <optional>
#include <string>
#include <utility>

namespace lamplight {

class Engine;

// What must hold after every event of a monkey run, whatever was tapped:
// - coins never below 0 (or below the balance the run started with, if that was
//   lower), and never jumping by more than half the integer range in one look (a wrap);
// - each role's saved level and unlock within 1..that role's level count;
// - the tutorial flag 0 or 1;
// - the last save reached the file;
// - at most one ending per match: never both the level-complete and game-over panels
//   shown by the same match;
// - the time scale at 1 when neither the match's pause or briefing nor a time-scale
//   key (the main menu's KeyPressPaused) holds it; a scene that just loaded has its
//   first frame to set its own.
// A handle read after its object died is reported from the handle itself (see
// HandleTable::setDeadReadReporter), at the moment it happens.
class Invariants {
 public:
  // The balance the run starts from: coins may sit below 0 only if they started there.
  void startingCoins(int coins);
  // The monkey pressed a digit key. Where a KeyPressPaused reads them, 0 gives normal
  // speed back, and 7, 8 and 9 hold a slower one, across scenes, until something
  // sets normal speed again.
  void timeScaleKeyPressed(Engine& engine, lamplight::Key key);

  // A slower speed set by a time-scale key holds now.
  bool keyHoldsScale() const { return keyHoldsScale_; }

  // The first invariant that does not hold now, in one line, or nothing.
  std::optional<std::string> check(Engine& engine);

 private:
  std::optional<std::string> checkProgress(Engine& engine);
  std::optional<std::string> checkMatch(Engine& engine);

  std::optional<std::pair<int, int>> levelCounts_;  // hider, seeker
  int coinFloor_ = 0;
  std::optional<int> lastCoins_;
  bool keyHoldsScale_ = false;
  std::string scene_;
  // The match last looked at, and which of its endings it has shown.
  HandleId match_;
  bool shownComplete_ = false;
  bool shownOver_ = false;
};

}  // namespace lamplight
