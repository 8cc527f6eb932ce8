#pragma once

#include "platform/core/Engine.h"
#include "platform/input/Key.h"
#include "platform/ui/Script.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace lamplight {

class Button;

// Plays an input script at frame::kInputScript: after the window's events, before
// the on-screen controls, on the loop's real time, so a paused game still follows
// it. A tap is a finger at the centre of the button (down this frame, up the next),
// hit-tested like any finger; events after a tap wait for its release. A tap that
// cannot land logs "script: cannot tap <name>: <reason>", presses nothing, and
// counts as a failure; the run goes on.
class ScriptPlayer : public Service {
 public:
  explicit ScriptPlayer(Engine& engine);

  void play(Script script);
  // Taps that could not land so far.
  int failures() const { return failures_; }
  // Every event has been played (and the last tap released).
  bool finished() const { return next_ >= script_.events.size() && !lift_; }

 private:
  void step();
  // True when the finger went down.
  bool tap(const std::string& name);
  // Why the button cannot be tapped now, or nothing when it can.
  std::optional<std::string> refusal(const std::string& name, glm::vec2& centre) const;
  Button* findButton(const std::string& name, bool& foundInactive) const;

  Engine& engine_;
  Script script_;
  size_t next_ = 0;
  int failures_ = 0;
  std::optional<glm::vec2> lift_;  // where the tapping finger goes up next frame
  std::vector<Key> heldKeys_;      // pressed last frame, released this one
};

}  // namespace lamplight
