#pragma once

#include "platform/core/Engine.h"

namespace lamplight {

// Ends the program a few seconds after a match has ended (either result), for runs
// that play one match and report it (--quit-after-match, the level report).
class MatchEndQuit : public Service {
 public:
  // Game seconds between the result and the quit: the result's own delayed steps
  // (panel, reward, unlock) run first.
  static constexpr double kLinger = 3.0;

  explicit MatchEndQuit(Engine& engine) : engine_(engine) {}

  void enable();

 private:
  void frame();

  Engine& engine_;
  bool enabled_ = false;
  double endedAt_ = -1.0;
};

}  // namespace lamplight
