#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lamplight {

// Every clip and the mixer run at one rate; the device converts if the hardware
// wants another.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// A sound: interleaved stereo floats at kAudioSampleRate. Its length is known from
// the start; a clip made with a synthesizer makes its samples the first time they
// are read, so a run that only keeps track of what plays (headless, unheard) never
// pays for them. Immutable once made, so the audio thread may read it while the game
// runs.
class AudioClip {
 public:
  using Synthesizer = AudioClip (*)();

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples);
  // `frames` long; `synthesize` makes the samples on first use (cut or padded with
  // silence to `frames`, so the length told before never changes).
  AudioClip(std::string name, int frames, Synthesizer synthesize);
  AudioClip(AudioClip&&) noexcept = default;
  AudioClip& operator=(AudioClip&&) noexcept = default;

  const std::string& name() const { return name_; }
  int frames() const { return frames_; }
  float seconds() const { return static_cast<float>(frames_) / kAudioSampleRate; }
  // left, right, left, right, ...; makes them first if they are not yet made.
  const std::vector<float>& samples() const;
  bool made() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }

 private:
  struct Pending {
    Synthesizer synthesize;
    std::once_flag once;
    std::atomic<bool> done{false};
  };

  std::string name_;
  int frames_ = 0;
  mutable std::vector<float> samples_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace lamplight
