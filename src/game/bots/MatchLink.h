#pragma once

namespace lamplight {

class Object;

// The running match as the bots see it: the two players, the endings their sensing
// causes and the prompts it shows. The match drives the bots (the seeker bot's
// start, the hider bots' tuning, the power-ups), so the bots reach the match only
// through this link, which the match library installs when it registers its
// components. Until then, and between matches, it answers for nobody: no player,
// no match in play, and the calls do nothing.
class MatchLink {
 public:
  virtual ~MatchLink() = default;

  virtual Object* seekPlayer() const { return nullptr; }
  virtual Object* hiderPlayer() const { return nullptr; }
  // A match runs and has neither been won nor lost yet.
  virtual bool inPlay() const { return false; }

  virtual void levelComplete() {}
  virtual void gameOver() {}
  // Lets go of the on-screen controls, as when the seeker spots the player.
  virtual void resetAllAxis() {}
  virtual void showRegainPrompt() {}
  virtual void enablePlayerDetectArea() {}
  virtual void disablePlayerDetectArea() {}

  static MatchLink& current();
  // The link lives as long as the program; installing again replaces it.
  static void install(MatchLink& link);
};

}  // namespace lamplight
