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
// hit-tested like any finger; events after a tap wait for its release. A tap or drag
// that cannot land logs "script: cannot tap <name>: <reason>" (or "cannot drag"),
// presses nothing, and counts as a failure; so does a move or lift of a script
// finger that is not down. The run goes on. Script fingers are fingers of their own,
// apart from the mouse and the screen's; a drag's finger lifts the frame after it
// arrives, so its last step is heard as a move.
class ScriptPlayer : public Service {
 public:
  explicit ScriptPlayer(Engine& engine);

  void play(Script script);
  // Taps that could not land so far.
  int failures() const { return failures_; }
  // Every event has been played (and the last tap released).
  bool finished() const { return next_ >= script_.events.size() && !lift_ && drags_.empty(); }

 private:
  void step();
  // True when the finger went down.
  bool tap(const std::string& name);
  void startDrag(const ScriptEvent& event);
  void moveDrags(double now);
  void finger(const ScriptEvent& event);
  // Why the control cannot be pressed now, or nothing when it can.
  template <class Control>
  std::optional<std::string> refusal(const std::string& name, glm::vec2& centre) const;
  glm::vec2 toScreen(glm::vec2 canvasPoint) const;
  float unitScale() const;

  struct Drag {
    int64_t finger = 0;
    glm::vec2 from{0.0f};  // screen pixels
    glm::vec2 by{0.0f};    // screen pixels
    double start = 0.0;
    double seconds = 0.0;
    bool arrived = false;  // lifts next frame
  };

  Engine& engine_;
  Script script_;
  size_t next_ = 0;
  int failures_ = 0;
  std::optional<glm::vec2> lift_;  // where the tapping finger goes up next frame
  std::vector<Key> heldKeys_;      // pressed last frame, released this one
  std::vector<int> fingersDown_;   // the script's own numbers
  std::vector<Drag> drags_;
  int64_t nextDragFinger_ = 0;
};

}  // namespace lamplight
