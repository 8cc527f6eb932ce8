#include "platform/audio/Audio.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/StockClips.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lamplight {

namespace {

// About 85 ms of sound: the most one silent mix holds at once.
constexpr int kMixChunkFrames = 4096;

}  // namespace

Audio::Guard::Guard(const Audio& audio) : device_(audio.device_.get()) {
  if (device_) device_->lock();
}

Audio::Guard::~Guard() {
  if (device_) device_->unlock();
}

Audio::Audio(Engine& engine) : engine_(engine) {
  if (!engine.headless()) {
    device_ = std::make_unique<AudioDevice>(mixer_);
    if (!device_->isOpen()) {
      log::warn("no sound device ({}); the game runs silent", device_->error());
      device_.reset();
    }
  }
  engine.onPhase(frame::kAudio, [this] { afterRender(); });
}

Audio::~Audio() = default;

const AudioClip* Audio::clip(std::string_view name) { return stockClip(name); }

VoiceId Audio::play(const AudioClip& clip, float gain, bool loop) {
  // Made here, never on the device's thread, where it would hold up the sound.
  if (device_) clip.samples();
  Guard guard(*this);
  return mixer_.play(clip, gain, loop);
}

void Audio::stop(VoiceId voice) {
  Guard guard(*this);
  mixer_.stop(voice);
}

bool Audio::isPlaying(VoiceId voice) const {
  Guard guard(*this);
  return mixer_.isPlaying(voice);
}

void Audio::setGain(VoiceId voice, float gain) {
  Guard guard(*this);
  mixer_.setGain(voice, gain);
}

void Audio::setLoop(VoiceId voice, bool loop) {
  Guard guard(*this);
  mixer_.setLoop(voice, loop);
}

int Audio::voiceCount() const {
  Guard guard(*this);
  return mixer_.voiceCount();
}

bool Audio::hasDevice() const { return device_ != nullptr; }

void Audio::startCapture() {
  capturing_ = true;
  captured_.clear();
}

std::vector<float> Audio::takeCapture() {
  std::vector<float> taken;
  taken.swap(captured_);
  return taken;
}

void Audio::enlist(AudioSource& source) { sources_.emplace_back(source); }

void Audio::delist(AudioSource& source) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& ref) { return ref == &source; });
}

void Audio::afterRender() {
  applySettings();
  if (!device_) mixFrameWithoutDevice();
}

void Audio::applySettings() {
  Guard guard(*this);
  mixer_.setVolume(AudioListener::volume);
  // Nothing is heard while the game is away from the player.
  mixer_.setPaused(AudioListener::pause || !engine_.app().inForeground());
  for (auto& source : sources_)
    if (source) source->applySettings(mixer_);
}

void Audio::mixFrameWithoutDevice() {
  // Whole frames only; the remainder is owed to the next frame, so no time is lost.
  // A bounded chunk at a time: a long step costs time, never a step-sized buffer.
  framesOwed_ += static_cast<double>(engine_.clock().unscaledDeltaTime()) * kAudioSampleRate;
  if (!capturing_) {
    const double frames = std::floor(framesOwed_);
    framesOwed_ -= frames;
    mixer_.advance(static_cast<int>(std::min(frames, static_cast<double>(std::numeric_limits<int>::max()))));
    return;
  }
  while (framesOwed_ >= 1.0) {
    const int frames = static_cast<int>(std::min(std::floor(framesOwed_), static_cast<double>(kMixChunkFrames)));
    framesOwed_ -= frames;
    frameMix_.resize(static_cast<size_t>(frames) * kAudioChannels);
    mixer_.mix(frameMix_.data(), frames);
    captured_.insert(captured_.end(), frameMix_.begin(), frameMix_.end());
  }
}

}  // namespace lamplight
