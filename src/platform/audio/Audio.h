#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lamplight {

class AudioDevice;
class AudioSource;

// Sound: the stock clips, the mixer and, in the window program, the sound device.
//
// With a device, SDL's audio thread pulls the mix and every call here takes the
// device's lock for a moment. Headless (or when no device opens) there is no sound,
// but the engine moves the mixer on by each frame's worth of real time itself, so
// what plays, what ends and what loops goes exactly as it would be heard; only
// while a capture runs does it make and mix samples.
//
// Once a frame, after rendering, the listener's volume and pause (also paused while
// the game is in the background) and every enabled source's volume, mute and loop
// settings reach the mixer.
class Audio : public Service {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;

  // "click", "typing", "unlock", "footstep" or "music"; nullptr for another name.
  static const AudioClip* clip(std::string_view name);

  VoiceId play(const AudioClip& clip, float gain, bool loop);
  void stop(VoiceId voice);
  bool isPlaying(VoiceId voice) const;
  void setGain(VoiceId voice, float gain);
  void setLoop(VoiceId voice, bool loop);
  int voiceCount() const;

  bool hasDevice() const;

  // Without a device: mixes and keeps every frame from now on, for tests to listen to.
  void startCapture();
  // The frames kept since startCapture (interleaved stereo); capture goes on.
  std::vector<float> takeCapture();

 private:
  friend class AudioSource;

  // Holds the device's lock, if there is a device, while it lives.
  class Guard {
   public:
    explicit Guard(const Audio& audio);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    AudioDevice* device_;
  };

  void enlist(AudioSource& source);
  void delist(AudioSource& source);
  void afterRender();
  void applySettings();
  void mixFrameWithoutDevice();

  Engine& engine_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // declared after the mixer: closes first
  std::vector<Ref<AudioSource>> sources_;
  double framesOwed_ = 0.0;
  std::vector<float> frameMix_;
  bool capturing_ = false;
  std::vector<float> captured_;
};

}  // namespace lamplight
