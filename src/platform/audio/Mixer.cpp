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

Mixer::Mixer(int maxVoices) : voices_(static_cast<size_t>(std::max(maxVoices, 1))) {}

VoiceId Mixer::play(const AudioClip& clip, float gain, bool loop) {
  if (clip.frames() == 0) return {};
  Voice* voice = freeOrStolenSlot();
  if (!voice) return {};
  voice->clip = &clip;
  voice->startOrder = ++started_;
  voice->position = 0;
  voice->gain = voice->targetGain = clampUnit(gain);
  voice->loop = loop;
  voice->stopping = false;
  return {static_cast<uint32_t>(voice - voices_.data()), voice->generation};
}

Mixer::Voice* Mixer::freeOrStolenSlot() {
  Voice* oldestShot = nullptr;
  Voice* fading = nullptr;
  for (Voice& voice : voices_) {
    if (!voice.clip) return &voice;
    if (voice.stopping && !fading) fading = &voice;
    if (!voice.loop && (!oldestShot || voice.startOrder < oldestShot->startOrder)) oldestShot = &voice;
  }
  Voice* stolen = fading ? fading : oldestShot;
  if (stolen) release(*stolen);
  return stolen;
}

void Mixer::release(Voice& voice) {
  voice.clip = nullptr;
  ++voice.generation;
}

Mixer::Voice* Mixer::find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->find(id));
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
  if (id.generation == 0 || id.slot >= voices_.size()) return nullptr;
  const Voice& voice = voices_[id.slot];
  return voice.clip && voice.generation == id.generation ? &voice : nullptr;
}

void Mixer::stop(VoiceId id) {
  if (Voice* voice = find(id)) {
    voice->stopping = true;
    voice->targetGain = 0.0f;
  }
}

void Mixer::stopAll() {
  for (Voice& voice : voices_) {
    if (!voice.clip) continue;
    voice.stopping = true;
    voice.targetGain = 0.0f;
  }
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* voice = find(id);
  return voice && !voice->stopping;
}

void Mixer::setGain(VoiceId id, float gain) {
  Voice* voice = find(id);
  if (voice && !voice->stopping) voice->targetGain = clampUnit(gain);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (Voice* voice = find(id)) voice->loop = loop;
}

int Mixer::voiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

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
  for (Voice& voice : voices_)
    if (voice.clip) render(voice, out, ran);
  finish(out, ran);
  // A voice stopped under a silent pause has nothing left to fade: drop it now, or
  // its fade would leak out as a blip when the pause ends.
  if (paused_ && pauseGain_ <= 0.0f)
    for (Voice& voice : voices_)
      if (voice.clip && voice.stopping) release(voice);
}

int Mixer::framesToRun(int frames) const {
  if (!paused_) return frames;
  // Voices move on only while the pause fades the mix out.
  return std::min(frames, static_cast<int>(std::ceil(pauseGain_ / kRampStep)));
}

void Mixer::render(Voice& voice, float* out, int frames) {
  const float* data = out ? voice.clip->samples().data() : nullptr;
  const int length = voice.clip->frames();
  for (int i = 0; i < frames;) {
    if (voice.position >= length) {
      if (!voice.loop) return release(voice);
      voice.position = 0;
    }
    const bool gliding = voice.gain != voice.targetGain;
    if (gliding) voice.gain = glide(voice.gain, voice.targetGain);
    if (voice.stopping && voice.gain <= 0.0f) return release(voice);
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
