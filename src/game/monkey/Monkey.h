#pragma once

#include "game/monkey/Invariants.h"
#include "game/monkey/MonkeyEvent.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace lamplight {

class Engine;

// A seeded player who does anything at all (--monkey): taps visible buttons and
// points anywhere on the screen, drags the stick and the look pad, presses the back
// key and the time-scale keys and sends the game to the background, across every
// scene the flow reaches. It lives across launches: when the game quits (the main
// menu's exit), the program launches it again on the same data folder and the
// monkey plays on.
//
// After every frame it checks the Invariants. The first that breaks, a handle read
// after its object died, or a sanitizer's report, stops the run with the last 50
// events and one summary line naming the seed and the event, so that the same seed
// on a fresh data folder plays the same run again. When it has stayed in one scene
// too long it favours the buttons it can see, so every scene of the flow is reached.
class Monkey {
 public:
  static constexpr size_t kHistory = 50;

  Monkey(uint64_t seed, uint64_t events);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // The progress the first launch starts from, drawn from the seed as --set would
  // write it: a first run (the tutorial not done), the role, levels and unlocks,
  // characters bought, and a balance from none to just under the top of the range.
  void drawProgress(Engine& engine);
  // Plays on this launch's engine, from its next frame until it quits or the run stops.
  void attach(Engine& engine);

  uint64_t seed() const { return seed_; }
  // Every event has been played, or an invariant broke.
  bool stopped() const { return finished_ || failure_.has_value(); }
  const std::optional<std::string>& failure() const { return failure_; }
  int launches() const { return launches_; }
  // Arrivals in each scene over the run.
  const std::map<std::string, int>& scenesVisited() const { return visits_; }

  // A broken run: the last events, then the one summary line.
  void reportFailure(std::ostream& out) const;
  // A whole run: events, launches, matches, frames and the scenes visited.
  void reportRun(std::ostream& out) const;

 private:
  struct Action {
    MonkeyEvent event;
    int frame = 0;       // frames since it began
    int holdFrames = 0;  // a tap's press, in frames
    double began = 0.0;  // unscaled time
    bool down = false;
  };

  void act();
  void look();
  void begin();
  void advance(Action& action);
  MonkeyEvent choose();
  void fail(std::string what);
  double uniform(double low, double high);
  int between(int low, int high);

  static void onDeadRead(HandleId id);
  static void onSanitizerDeath();

  uint64_t seed_;
  uint64_t events_;
  uint64_t played_ = 0;
  std::mt19937_64 random_;
  Engine* engine_ = nullptr;
  Invariants invariants_;
  std::optional<Action> action_;
  int restFrames_ = 0;
  std::deque<MonkeyEvent> history_;
  std::map<std::string, int> visits_;
  std::map<std::string, int> taps_;  // by scene and button name
  std::set<std::string> quitters_;   // scene and button names whose tap quit the game
  std::string scene_;
  uint64_t eventsInScene_ = 0;
  int launches_ = 0;
  int matches_ = 0;
  uint64_t frames_ = 0;  // over every launch, for the cost of an event
  HandleId match_;
  bool finished_ = false;
  std::optional<std::string> failure_;
};

}  // namespace lamplight
