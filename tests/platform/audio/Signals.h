#pragma once

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Small measurements on interleaved stereo buffers, for the audio tests.
namespace lamplight::test {

inline AudioClip constantClip(float value, int frames) {
  return AudioClip("constant", std::vector<float>(static_cast<size_t>(frames) * kAudioChannels, value));
}

// Left carries the frame index / frames, right its negative: where a voice is in
// its clip can be read off any sample.
inline AudioClip rampClip(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    samples.push_back(-static_cast<float>(i) / static_cast<float>(frames));
  }
  return AudioClip("ramp", std::move(samples));
}

inline float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

inline float rmsOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i, ++count) sum += double(s[i]) * s[i];
  return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

// Sample offsets of a span of frames, for the helpers above.
inline size_t at(double seconds) { return static_cast<size_t>(seconds * kAudioSampleRate) * kAudioChannels; }

}  // namespace lamplight::test
