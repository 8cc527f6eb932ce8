/*
 * Holds a clip's samples, given up front or synthesised once on first reading, even when several
 * threads ask.
 */
#include "platform/audio/AudioClip.h"

namespace lamplight {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), frames_(static_cast<int>(samples.size() / kAudioChannels)), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int frames, Synthesizer synthesize)
    : name_(std::move(name)), frames_(frames), pending_(std::make_unique<Pending>()) {
  pending_->synthesize = synthesize;
}

const std::vector<float>& AudioClip::samples() const {
  if (made()) return samples_;
  std::call_once(pending_->once, [this] {
    samples_ = std::move(pending_->synthesize().samples_);
    // Cuts or pads with silence to the promised frame count.
    samples_.resize(static_cast<size_t>(frames_) * kAudioChannels, 0.0f);
    // Set last, so done never shows before the samples are complete.
    pending_->done.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace lamplight
