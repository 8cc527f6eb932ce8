#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <vector>

// Building blocks for the clips we synthesize at start-up instead of shipping
// recordings: oscillators, noise, a filter, envelopes, a stereo track and two
// small effects. Everything is deterministic, so every build sounds the same.
// The per-sample parts are inline and table-driven: the whole set is made at every
// start-up, and it must take a moment, not seconds.
namespace lamplight::synth {

inline constexpr float kPi = 3.14159265358979f;

// Equal temperament, note 69 = A4 = 440 Hz.
float noteHz(float midiNote);
int framesOf(double seconds);

// sin(2 pi turns) from a table with linear interpolation (error below 1e-6).
class SineTable {
 public:
  static constexpr int kSize = 4096;
  static const SineTable& get();
  float at(float turns) const {
    const float position = (turns - static_cast<float>(static_cast<int>(turns)) + 1.0f) * kSize;
    const int index = static_cast<int>(position);
    const float fraction = position - static_cast<float>(index);
    const int wrapped = index & (kSize - 1);
    return values_[wrapped] + (values_[wrapped + 1] - values_[wrapped]) * fraction;
  }

 private:
  SineTable();
  std::array<float, kSize + 1> values_;
};

// White noise in [-1, 1] from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

// A state-variable filter in trapezoidal form: stays stable for any cutoff, and
// gives low, band and high pass from one state.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  Filter(float cutoffHz, float resonanceQ);
  void setCutoff(float cutoffHz);
  Out process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }

 private:
  float k_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// A sine by phase accumulation, in turns.
class Sine {
 public:
  explicit Sine(float hz, float phaseTurns = 0.0f)
      : table_(SineTable::get()), phase_(phaseTurns), step_(hz / kAudioSampleRate) {}
  void setHz(float hz) { step_ = hz / kAudioSampleRate; }
  float next() { return next(0.0f); }
  // A sine whose phase is pushed by `offsetTurns`: frequency modulation.
  float next(float offsetTurns) {
    const float value = table_.at(phase_ + offsetTurns);
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
  }

 private:
  const SineTable& table_;
  float phase_;
  float step_;
};

// A band-limited sawtooth (polyBLEP): bright, without aliasing whistles.
class Saw {
 public:
  explicit Saw(float hz, float phaseTurns = 0.0f) : phase_(phaseTurns), step_(hz / kAudioSampleRate) {}
  float next() {
    float value = 2.0f * phase_ - 1.0f;
    // Round off the jump over the sample on either side of it.
    if (phase_ < step_) {
      const float t = phase_ / step_;
      value -= t + t - t * t - 1.0f;
    } else if (phase_ > 1.0f - step_) {
      const float t = (phase_ - 1.0f) / step_;
      value -= t * t + t + t + 1.0f;
    }
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
  }

 private:
  float phase_;
  float step_;
};

// A struck sound's loudness: a linear rise over `attack` seconds, then an
// exponential fall with time constant `decay`; one sample per next().
class Strike {
 public:
  Strike(float attack, float decay, float delay = 0.0f);
  float next() {
    if (wait_ > 0) return --wait_, 0.0f;
    if (rising_ < attackFrames_) return static_cast<float>(++rising_) / static_cast<float>(attackFrames_);
    return level_ *= fall_;
  }

 private:
  int wait_;
  int attackFrames_;
  int rising_ = 0;
  float level_ = 1.0f;
  float fall_;
};

// A held sound's loudness: a smooth rise over `attack`, held until `length`, then a
// smooth fall over `release` (all seconds); one sample per next().
class Swell {
 public:
  Swell(float length, float attack, float release);
  float next() {
    const int frame = frame_++;
    if (frame < attackFrames_) return smooth(static_cast<float>(frame) / static_cast<float>(attackFrames_));
    if (frame < holdFrames_) return 1.0f;
    const int falling = frame - holdFrames_;
    if (falling >= releaseFrames_) return 0.0f;
    return smooth(1.0f - static_cast<float>(falling) / static_cast<float>(releaseFrames_));
  }
  int frames() const { return holdFrames_ + releaseFrames_; }

 private:
  static float smooth(float x) { return x * x * (3.0f - 2.0f * x); }
  int frame_ = 0;
  int attackFrames_, holdFrames_, releaseFrames_;
};

// Equal-power gains for a position from -1 (left) to 1 (right).
struct Pan {
  explicit Pan(float position);
  float left, right;
};

// A stereo buffer that notes are added into. A looping track wraps whatever runs
// past its end onto its start, so a note ringing over the seam carries on there and
// the loop joins without a click; a one-shot track drops it.
class Track {
 public:
  Track(int frames, bool loops) : samples_(static_cast<size_t>(frames) * kAudioChannels), loops_(loops) {}

  int frames() const { return static_cast<int>(samples_.size() / kAudioChannels); }
  bool loops() const { return loops_; }
  void add(int frame, float value, Pan pan) { add(frame, value * pan.left, value * pan.right); }
  void add(int frame, float left, float right) {
    const int count = frames();
    if (frame >= count) {
      if (!loops_) return;
      frame %= count;
    }
    samples_[static_cast<size_t>(frame) * 2] += left;
    samples_[static_cast<size_t>(frame) * 2 + 1] += right;
  }
  // Whole tracks of the same length, with a gain.
  void mixIn(const Track& other, float gain);
  float peak() const;
  void scaleToPeak(float peak);
  // Fades in over `inSeconds` and out over `outSeconds`: one-shot clips start and
  // end at rest, so they never click on their own.
  void fadeEdges(float inSeconds, float outSeconds);
  const std::vector<float>& samples() const { return samples_; }
  AudioClip toClip(std::string name) &&;

 private:
  std::vector<float> samples_;
  bool loops_;
};

// A stereo echo whose repeats bounce between the ears; added onto `into`.
void addPingPongEcho(const Track& send, Track& into, float delaySeconds, float feedback, float level);
// A small, soft room (parallel combs into all-passes per ear); added onto `into`.
void addRoom(const Track& send, Track& into, float decay, float damping, float level);

}  // namespace lamplight::synth
