#pragma once

#include <cstdint>

namespace lamplight {

// Game time. Scaled time drives updates, fixed steps, delayed calls, sequences and
// scaled tweens; a time scale of 0 stops all of those while unscaled time goes on.
class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A long hitch (a breakpoint, a slow load) must not run dozens of catch-up steps.
  static constexpr float kMaxDelta = 0.25f;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Scaled seconds of this frame; the fixed step while fixed updates run.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Scaled seconds since launch.
  double time() const { return time_; }
  // Real seconds since launch.
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Called by the frame loop only.
  void beginFrame(double unscaledSeconds);
  bool beginFixedStep();
  void endFixedStep() { inFixedStep_ = false; }

 private:
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double accumulator_ = 0.0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace lamplight
