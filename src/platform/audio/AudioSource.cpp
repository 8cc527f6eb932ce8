/*
 * Tracks a source's sounds as voice handles: voice_ for its own clip, shots_ for the one-shots.
 * Play and PlayOneShot start voices at the gain of that moment, and applySettings later carries
 * field changes to the mixer. onEnable enlists the source with Audio; onDisable stops its voices
 * and delists it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

namespace lamplight {

Audio* AudioSource::audio() const { return isActiveAndEnabled() ? &engine().service<Audio>() : nullptr; }

const AudioClip* AudioSource::resolve(const AudioClipRef& name) const {
  if (name.empty()) return nullptr;
  const AudioClip* found = Audio::clip(name.name);
  if (!found) log::warn("{}: no audio clip named \"{}\"", object().path(), name.name);
  return found;
}

// Mute is just a gain of 0: the voices run on, so after unmuting a clip is heard from further
// along.
float AudioSource::gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  Audio* sound = audio();
  if (!sound) return;
  // Done before the lookup, so an empty or unknown clip name still stops what was playing.
  sound->stop(voice_);
  voice_ = {};
  const AudioClip* playing = resolve(clip);
  if (!playing) return;
  // At the current settings; the next settings pass brings any one-shots level.
  voice_ = sound->play(*playing, gain(), loop);
}

void AudioSource::Stop() {
  // Not audio(), which gives null once the source is no longer active and enabled, and voices must
  // still be stopped then.
  Audio* sound = engine().findService<Audio>();
  if (!sound) return;
  sound->stop(voice_);
  voice_ = {};
  for (const Shot& shot : shots_) sound->stop(shot.voice);
  shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!audio()) return;
  if (const AudioClip* found = resolve(oneShot)) PlayOneShot(*found, volumeScale);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  Audio* sound = audio();
  if (!sound) return;
  // Stored with the voice so that volume changes can reapply it: volume 0.5 with scale 0.5 starts
  // at 0.25 and moves to 0.5 when volume becomes 1.
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  const VoiceId voice = sound->play(oneShot, gain() * scale, false);
  if (voice.generation) shots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
  const Audio* sound = engine().findService<Audio>();
  if (!sound) return false;
  if (sound->isPlaying(voice_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](const Shot& shot) { return sound->isPlaying(shot.voice); });
}

void AudioSource::onEnable() {
  engine().service<Audio>().enlist(*this);
  if (playOnAwake) Play();
}

void AudioSource::onDisable() {
  Stop();
  if (Audio* sound = engine().findService<Audio>()) sound->delist(*this);
}

void AudioSource::applySettings(Mixer& mixer) {
  // Ended one-shots go first, or shots_ would grow with each one played until Stop.
  std::erase_if(shots_, [&](const Shot& shot) { return !mixer.isPlaying(shot.voice); });
  const float now = gain();
  if (now != appliedGain_) {
    appliedGain_ = now;
    mixer.setGain(voice_, now);
    for (const Shot& shot : shots_) mixer.setGain(shot.voice, now * shot.scale);
  }
  if (loop != appliedLoop_) {
    appliedLoop_ = loop;
    mixer.setLoop(voice_, loop);
  }
}

void AudioSource::describe(Describer<AudioSource>& d) {
  d.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("loop", &AudioSource::loop);
  d.field("playOnAwake", &AudioSource::playOnAwake).field("mute", &AudioSource::mute);
  d.operation("Play", &AudioSource::Play).operation("Stop", &AudioSource::Stop);
}

}  // namespace lamplight
