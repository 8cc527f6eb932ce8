#pragma once

#include <string>
#include <vector>

namespace lamplight {

// Every clip and the mixer run at one rate; the device converts if the hardware
// wants another.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// A sound held in memory: interleaved stereo floats at kAudioSampleRate. Immutable
// once made, so the audio thread may read it while the game runs.
struct AudioClip {
  std::string name;
  std::vector<float> samples;  // left, right, left, right, ...

  int frames() const { return static_cast<int>(samples.size() / kAudioChannels); }
  float seconds() const { return static_cast<float>(frames()) / kAudioSampleRate; }
};

}  // namespace lamplight
