#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/SlotMap.h"

#include <cstdint>

namespace lamplight {

// Names one sound in the mixer. It goes stale once the sound ends or is stopped, and
// a stale id is simply ignored.
using VoiceId = SlotId<struct VoiceTag>;

// Sums the playing sounds into interleaved stereo frames. A plain single-threaded
// class: the Audio service guards it when a device's thread pulls from it.
//
// Gain changes, stops and pauses glide over kRampSeconds so nothing clicks, and
// whatever the sum, the output stays inside (-1, 1).
class Mixer {
 public:
  static constexpr int kDefaultVoices = 64;
  static constexpr float kRampSeconds = 0.005f;

  explicit Mixer(int maxVoices = kDefaultVoices);

  // Starts `clip` from its first frame at `gain` (0..1). With every voice busy the
  // oldest one-shot gives way; an empty id if the clip is empty or every voice loops.
  // The mixer reads the clip while it plays: it must outlive the voice.
  VoiceId play(const AudioClip& clip, float gain, bool loop);
  // Fades the voice out; it counts as stopped at once.
  void stop(VoiceId voice);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  void setGain(VoiceId voice, float gain);
  void setLoop(VoiceId voice, bool loop);
  // Voices that still make sound, those fading out after a stop included.
  int voiceCount() const;

  // The level of the whole mix, 0..1 (clamped).
  void setVolume(float volume);
  float volume() const { return targetVolume_; }
  // While paused the mix is silent and every voice keeps its place.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Writes `frames` frames to `out` (replacing its contents) and moves every voice
  // on by as many.
  void mix(float* out, int frames);
  // Moves everything on exactly as mix() would, without making a sound or reading a
  // sample: for a run nobody hears, whose voices must still end, loop and fade on time.
  void advance(int frames);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    uint64_t startOrder = 0;
    int position = 0;
    float gain = 0.0f;
    float targetGain = 0.0f;
    bool loop = false;
    bool stopping = false;
  };

  bool makeRoom();
  // `out` null: only moves the voices and glides on.
  void run(float* out, int frames);
  void render(VoiceId id, Voice& voice, float* out, int frames);
  int framesToRun(int frames) const;
  void finish(float* out, int ran);

  SlotMap<VoiceId, Voice> voices_;
  size_t maxVoices_;
  uint64_t started_ = 0;
  float volume_ = 1.0f;
  float targetVolume_ = 1.0f;
  float pauseGain_ = 1.0f;  // glides to 0 while paused
  bool paused_ = false;
};

}  // namespace lamplight
