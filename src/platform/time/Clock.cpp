#include "platform/time/Clock.h"

#include <algorithm>

namespace lamplight {

void Clock::beginFrame(double unscaledSeconds) {
  unscaledSeconds = std::max(0.0, unscaledSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
  unscaledTime_ += unscaledSeconds;
  deltaTime_ = std::min(static_cast<float>(unscaledSeconds), kMaxDelta) * timeScale_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

bool Clock::beginFixedStep() {
  // A small tolerance keeps 1/50 s frames from dropping a step to rounding.
  if (accumulator_ + 1e-7 < kFixedStep) return false;
  accumulator_ -= kFixedStep;
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  inFixedStep_ = true;
  return true;
}

}  // namespace lamplight
