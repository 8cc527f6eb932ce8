/*
 * Watches for a match result at the end of the frame and quits once kLinger has passed since first
 * seeing one.
 */
#include "game/autopilot/MatchEndQuit.h"

#include "game/match/GameManager.h"

namespace lamplight {

void MatchEndQuit::enable() {
  // A repeat call must not register the callback twice.
  if (enabled_) return;
  enabled_ = true;
  engine_.onPhase(frame::kGameEndOfFrame, [this] { frame(); });
}

void MatchEndQuit::frame() {
  GameManager* screens = GameManager::Instance.get();
  if (!screens || !(screens->isCompleted || screens->isOver)) return;
  const double now = engine_.clock().time();
  // Negative means no result seen yet, so later frames keep the first time.
  if (endedAt_ < 0.0) endedAt_ = now;
  if (now - endedAt_ >= kLinger) engine_.app().quit();
}

}  // namespace lamplight
