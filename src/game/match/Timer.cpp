/*
 * Takes each frame's delta time off totalTime while running and passes the rest to
 * UpdateLevelTimer, which either writes the label or, when levelTimeText gives no text, goes to
 * timeOut. That stops the clock, hides the controls and schedules the ending for the saved role
 * through a delayed call.
 */
#include "game/match/Timer.h"

#include "game/match/GameManager.h"
#include "game/match/LevelTime.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Switch.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {

using namespace match;

void Timer::describe(Describer<Timer>& d) {
  d.field("totalTime", &Timer::totalTime).field("timer", &Timer::timer).field("TimeOverText", &Timer::TimeOverText);
}

void Timer::awake() { Instance = this; }

void Timer::update() {
  if (!startTimer) return;
  totalTime -= engine().clock().deltaTime();
  UpdateLevelTimer(totalTime);
}

void Timer::StartTimer() {
  if (!object().children().empty()) object().children().front()->setActive(true);
  if (auto* image = getComponent<Image>()) image->setEnabled(true);
  startTimer = true;
}

void Timer::StopTime() { startTimer = false; }

void Timer::UpdateLevelTimer(float totalSeconds) {
  if (auto text = levelTimeText(totalSeconds)) {
    if (timer) timer->text = *text;
    return;
  }
  timeOut();
}

void Timer::timeOut() {
  GameManager* game = GameManager::Instance.get();
  if (game && game->isOver) return;
  // Stops update from coming back here next frame, so the ending is scheduled once.
  startTimer = false;
  if (timer) timer->text = "00:00";
  if (game) {
    game->HideDroneControls();
    game->HideHiderControls();
    game->HideSeekerControls();
  }
  // A match already completed still has its clock stopped and its controls hidden above, but gets
  // no second ending.
  if (game && (game->isOver || game->isCompleted)) return;

  const int role = Preferences::Instance().GameState();
  if (role == kHiderRole) {
    invoke(&Timer::MakeGameComplete, 1.0f);  // the hider survived
  } else if (role == kSeekerRole) {
    setActive(TimeOverText, true);
    invoke(&Timer::MakeGameOver, 2.0f);
  }
}

void Timer::MakeGameOver() {
  setActive(TimeOverText, false);
  if (GameManager::Instance) GameManager::Instance->GameOver();
}

void Timer::MakeGameComplete() {
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace lamplight
