#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>

#include <memory>

namespace lamplight {

class PilotBrain;

// Plays the match for the player (--autoplay): once per frame, after the on-screen
// controls, it writes the same virtual axes a person's thumbs write ("Horizontal",
// "Vertical", "sprint", "crouch", "Mouse X") and taps nothing else. It acts only while
// the role's on-screen controls are shown, and it knows only what a player can know:
// the level's layout (its floor, walls, hide points, patrol route and safe zones) and
// what is on screen or on the mini-map (bots in plain sight, the seeker in the hider
// role). Buttons (the level's briefing, the power-ups) are tapped as a finger taps
// them: a press at the button's centre, where it must be the topmost control, and a
// release the next frame. Each match gets a fresh brain for its role.
class Autopilot : public Service {
 public:
  explicit Autopilot(Engine& engine);
  ~Autopilot() override;

  // From now on the pilot drives every match.
  void enable();
  bool enabled() const { return enabled_; }

 private:
  void frame();
  // Presses at the centre of the button on `target` if a finger could; whether it did.
  bool press(Object& target);

  Engine& engine_;
  bool enabled_ = false;
  Ref<Component> match_;  // the match the brain belongs to
  std::unique_ptr<PilotBrain> brain_;
  bool hadControls_ = false;
  bool played_ = false;  // this match has been announced in the log
  bool fingerDown_ = false;
  glm::vec2 fingerAt_{0.0f};
};

}  // namespace lamplight
