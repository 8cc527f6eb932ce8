#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace lamplight {

class Tweens;

// Configures one tween, fluently, right after it is made:
//   tweens.scale(panel, 1.0f, 0.4f).setEase(Ease::BackOut).onComplete([] { ... });
// Once the tween has ended (finished, cancelled or its target gone) every call is
// harmless and does nothing. A handle is valid as long as the engine's Tweens
// service, which outlives every object.
class TweenHandle {
 public:
  // For setLoop: restart without end (the completion action then never runs).
  static constexpr int forever = -1;

  TweenHandle() = default;

  TweenHandle& setEase(Ease curve);
  // Seconds before the tween starts, counted on the tween's own clock. Start values
  // of position and scale tweens are read when the delay has run out.
  TweenHandle& setDelay(float seconds);
  // Passes in all (1 by default); each new pass restarts from the start value.
  TweenHandle& setLoop(int passes);
  // Runs on unscaled time, so it goes on while the time scale is 0.
  TweenHandle& setIgnoreTimeScale(bool ignore = true);
  // Runs once, right after the last pass has written the end value; never when the
  // tween is cancelled or its target is destroyed.
  TweenHandle& onComplete(std::function<void()> action);

  void cancel();
  bool active() const;

 private:
  friend class Tweens;
  TweenHandle(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}

  Tweens* tweens_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace lamplight
