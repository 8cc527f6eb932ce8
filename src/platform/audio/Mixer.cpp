#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

namespace {

constexpr float kRampStep = 1.0f / (Mixer::kRampSeconds * kAudioSampleRate);

// Also turns NaN into silence.
float clampUnit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

float glide(float current, float target) {
  return current < target ? std::min(current + kRampStep, target) : std::max(current - kRampStep, target);
}

// Leaves everything below 0.9 alone and bends louder peaks smoothly toward 0.9999,
// so a pile of overlapping sounds saturates softly instead of clipping hard.
float softLimit(float x) {
  const float size = std::abs(x);
  if (size <= 0.9f) return x;
  return std::copysign(0.9f + 0.0999f * std::tanh((size - 0.9f) / 0.0999f), x);
}

}  // namespace

Mixer::Mixer(int maxVoices) : maxVoices_(static_cast<size_t>(std::max(maxVoices, 1))) {
  voices_.reserve(maxVoices_);
}

VoiceId Mixer::play(const AudioClip& clip, float gain, bool loop) {
  if (clip.frames() == 0) return {};
  if (voices_.size() >= maxVoices_ && !makeRoom()) return {};
  Voice voice;
  voice.clip = &clip;
  voice.startOrder = ++started_;
  voice.gain = voice.targetGain = clampUnit(gain);
  voice.loop = loop;
  return voices_.insert(voice);
}

// Drops a voice fading out after a stop, else the oldest one-shot; false when every
// voice loops.
bool Mixer::makeRoom() {
  VoiceId oldestShot;
  uint64_t oldestOrder = 0;
  VoiceId fading;
  voices_.forEach([&](VoiceId id, const Voice& voice) {
    if (voice.stopping && !fading) fading = id;
    if (!voice.loop && (!oldestShot || voice.startOrder < oldestOrder)) {
      oldestShot = id;
      oldestOrder = voice.startOrder;
    }
  });
  return voices_.remove(fading ? fading : oldestShot).has_value();
}

void Mixer::stop(VoiceId id) {
  if (Voice* voice = voices_.find(id)) {
    voice->stopping = true;
    voice->targetGain = 0.0f;
  }
}

void Mixer::stopAll() {
  voices_.forEach([](VoiceId, Voice& voice) {
    voice.stopping = true;
    voice.targetGain = 0.0f;
  });
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* voice = voices_.find(id);
  return voice && !voice->stopping;
}

void Mixer::setGain(VoiceId id, float gain) {
  Voice* voice = voices_.find(id);
  if (voice && !voice->stopping) voice->targetGain = clampUnit(gain);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (Voice* voice = voices_.find(id)) voice->loop = loop;
}

int Mixer::voiceCount() const { return static_cast<int>(voices_.size()); }

void Mixer::setVolume(float volume) { targetVolume_ = clampUnit(volume); }

void Mixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kAudioChannels, 0.0f);
  run(out, frames);
}

void Mixer::advance(int frames) {
  if (frames > 0) run(nullptr, frames);
}

void Mixer::run(float* out, int frames) {
  const int ran = framesToRun(frames);
  voices_.forEach([&](VoiceId id, Voice& voice) { render(id, voice, out, ran); });
  finish(out, ran);
  // A voice stopped under a silent pause has nothing left to fade: drop it now, or
  // its fade would leak out as a blip when the pause ends.
  if (paused_ && pauseGain_ <= 0.0f)
    voices_.forEach([this](VoiceId id, const Voice& voice) {
      if (voice.stopping) voices_.remove(id);
    });
}

int Mixer::framesToRun(int frames) const {
  if (!paused_) return frames;
  // Voices move on only while the pause fades the mix out.
  return std::min(frames, static_cast<int>(std::ceil(pauseGain_ / kRampStep)));
}

void Mixer::render(VoiceId id, Voice& voice, float* out, int frames) {
  const float* data = out ? voice.clip->samples().data() : nullptr;
  const int length = voice.clip->frames();
  for (int i = 0; i < frames;) {
    if (voice.position >= length) {
      if (!voice.loop) {
        voices_.remove(id);
        return;
      }
      voice.position = 0;
    }
    const bool gliding = voice.gain != voice.targetGain;
    if (gliding) voice.gain = glide(voice.gain, voice.targetGain);
    if (voice.stopping && voice.gain <= 0.0f) {
      voices_.remove(id);
      return;
    }
    // One gliding frame, or the frames at a steady gain up to the clip's end.
    const int steady = gliding ? 1 : std::min(frames - i, length - voice.position);
    if (out) {
      for (int k = i; k < i + steady; ++k) {
        const size_t at = static_cast<size_t>(voice.position + k - i) * 2;
        out[k * 2] += data[at] * voice.gain;
        out[k * 2 + 1] += data[at + 1] * voice.gain;
      }
    }
    voice.position += steady;
    i += steady;
  }
}

void Mixer::finish(float* out, int ran) {
  const float pauseTarget = paused_ ? 0.0f : 1.0f;
  for (int i = 0; i < ran; ++i) {
    // Unheard, only the glides need moving on, and they end.
    if (!out && volume_ == targetVolume_ && pauseGain_ == pauseTarget) return;
    volume_ = glide(volume_, targetVolume_);
    pauseGain_ = glide(pauseGain_, pauseTarget);
    if (!out) continue;
    const float gain = volume_ * pauseGain_;
    out[i * 2] = softLimit(out[i * 2] * gain);
    out[i * 2 + 1] = softLimit(out[i * 2 + 1] * gain);
  }
}

}  // namespace lamplight
