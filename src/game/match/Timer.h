#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class Text;

// The level timer: idle until the playing phase starts it, then counts game time down
// (so a pause freezes it), shows it as MM:SS and, at zero, ends the match: a hider who
// outlasts it completes the level, a seeker who runs out of time loses it.
class Timer : public Component {
 public:
  float totalTime = 120.0f;  // seconds left; the level's LevelMechanism replaces it
  static inline Ref<Timer> Instance;
  Ref<Text> timer;          // the MM:SS label
  Ref<Object> TimeOverText;  // shown for 2 seconds when a seeker runs out of time

  static void describe(Describer<Timer>& d);

  void awake() override;
  void update() override;

  // Shows the first child and the image of the timer's object and starts counting.
  void StartTimer();
  // The display keeps its last text.
  void StopTime();
  void UpdateLevelTimer(float totalSeconds);
  void MakeGameOver();
  void MakeGameComplete();

  bool running() const { return startTimer; }

 private:
  void timeOut();

  bool startTimer = false;
};

}  // namespace lamplight
