#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

class Audio;
struct AudioClip;

// Plays clips. Its own clip plays with Play() (looping if `loop`), and any number of
// one-shots overlap it and each other, each to its end.
//
// It sounds only while active and enabled: switching it off (disabling it,
// deactivating its object, destroying it) stops everything it plays, and switching
// it back on starts `clip` again from the beginning when `playOnAwake` is set. So a
// music object with playOnAwake and loop plays exactly while it is active.
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1.0f;  // 0..1, scales the clip and every one-shot
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  // Plays `clip` from its start, restarting it if it already plays.
  void Play();
  // Stops `clip` and every one-shot.
  void Stop();
  // Plays a clip once at `volumeScale` times the source's volume.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // Whether `clip` or any one-shot still sounds (a paused listener does not end them).
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;

  static void describe(Describer<AudioSource>& d);

 private:
  friend class Audio;

  struct Shot {
    VoiceId voice;
    float scale;
  };

  Audio* audio() const;
  const AudioClip* resolve(const AudioClipRef& name) const;
  float gain() const;
  // Brings the voices up to the fields; drops one-shots that have ended.
  void applySettings(Mixer& mixer);

  VoiceId voice_;
  std::vector<Shot> shots_;
  float appliedGain_ = 1.0f;
  bool appliedLoop_ = false;
};

}  // namespace lamplight
