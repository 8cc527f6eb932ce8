/*
 * Prepares the tables, coefficients and frame counts that the inline per-sample code runs on, and
 * does the work on whole tracks: mixing, scaling, fading and two effects. Each effect folds its
 * send track to mono, passes it through delay lines and adds the result to another track. The
 * delay lines carry state from frame to frame, so frames must go through in order.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace lamplight::synth {

// Twelve notes double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz.
float noteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

// Rounds to the nearest frame, so a product that lands just under a whole number doesn't lose one.
int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kAudioSampleRate)); }

const SineTable& SineTable::get() {
  static const SineTable table;
  return table;
}

SineTable::SineTable() {
  // The extra entry at kSize lets at() read the neighbour above index 4095 without wrapping.
  for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSize));
}

// setCutoff() reads k_, so k_ has to be set first. resonanceQ must not be zero.
Filter::Filter(float cutoffHz, float resonanceQ) : k_(1.0f / resonanceQ) { setCutoff(cutoffHz); }

void Filter::setCutoff(float cutoffHz) {
  // The tangent below shoots towards infinity at half the sample rate; stopping at 0.45 of it
  // keeps g finite.
  const float nyquistSafe = 0.45f * kAudioSampleRate;
  const float g = std::tan(kPi * std::clamp(cutoffHz, 10.0f, nyquistSafe) / kAudioSampleRate);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// After `decay` seconds of falling the level is down to 1/e, about 0.37. An attack of zero still
// takes one frame, which is already at full level.
Strike::Strike(float attack, float decay, float delay)
    : wait_(framesOf(delay)),
      attackFrames_(std::max(1, framesOf(attack))),
      fall_(std::exp(-1.0f / (decay * kAudioSampleRate))) {}

Swell::Swell(float length, float attack, float release)
    : attackFrames_(std::max(1, framesOf(attack))),
      holdFrames_(std::max(attackFrames_, framesOf(length))),
      releaseFrames_(std::max(1, framesOf(release))) {}

Pan::Pan(float position) {
  // Maps -1..1 onto a quarter turn, so the squares of the two gains add up to 1; the centre gives
  // about 0.707 each.
  const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
  left = std::cos(angle);
  right = std::sin(angle);
}

void Track::mixIn(const Track& other, float gain) {
  const size_t count = std::min(samples_.size(), other.samples_.size());
  for (size_t i = 0; i < count; ++i) samples_[i] += other.samples_[i] * gain;
}

float Track::peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

void Track::scaleToPeak(float target) {
  const float current = peak();
  // A silent or empty track stays as it is, which also avoids dividing by zero.
  if (current <= 0.0f) return;
  const float gain = target / current;
  for (float& s : samples_) s *= gain;
}

namespace {

float fadeGain(int i, int fade) { return 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(fade)); }

}  // namespace

void Track::fadeEdges(float inSeconds, float outSeconds) {
  const int count = frames();
  // Capped at half the track, so the two fades never overlap on a short clip.
  const int fadeIn = std::min(framesOf(inSeconds), count / 2);
  const int fadeOut = std::min(framesOf(outSeconds), count / 2);
  for (int i = 0; i < fadeIn; ++i) {
    samples_[static_cast<size_t>(i) * 2] *= fadeGain(i, fadeIn);
    samples_[static_cast<size_t>(i) * 2 + 1] *= fadeGain(i, fadeIn);
  }
  for (int i = 0; i < fadeOut; ++i) {
    // Counts back from the end: i = 0 is the last frame, where the gain is 0.
    const size_t frame = static_cast<size_t>(count - 1 - i);
    samples_[frame * 2] *= fadeGain(i, fadeOut);
    samples_[frame * 2 + 1] *= fadeGain(i, fadeOut);
  }
}

AudioClip Track::toClip(std::string name) && { return AudioClip(std::move(name), std::move(samples_)); }

namespace {

// A looping track first runs its effects over the loop's last seconds, so the
// tails of its end already ring at its start; by then older echoes have died away.
constexpr double kWarmUpSeconds = 6.0;

// A one-shot track returns its own length, which leaves the warm-up loops nothing to do. A 30 s
// loop starts at 24 s, one shorter than 6 s at its first frame.
int warmUpFrom(const Track& track) { return track.loops() ? std::max(0, track.frames() - framesOf(kWarmUpSeconds)) : track.frames(); }

float monoAt(const Track& track, int frame) {
  const auto& in = track.samples();
  return 0.5f * (in[static_cast<size_t>(frame) * 2] + in[static_cast<size_t>(frame) * 2 + 1]);
}

// Read before writing in each step: read() then gives the value written `frames` steps ago.
class DelayLine {
 public:
  explicit DelayLine(int frames) : buffer_(static_cast<size_t>(std::max(frames, 1)), 0.0f) {}
  float read() const { return buffer_[position_]; }
  void write(float value) {
    buffer_[position_] = value;
    if (++position_ == buffer_.size()) position_ = 0;
  }

 private:
  std::vector<float> buffer_;
  size_t position_ = 0;
};

// A feedback comb with a low-pass in its loop: the room's high end dies first.
class DampedComb {
 public:
  DampedComb(int frames, float feedback, float damping) : line_(frames), feedback_(feedback), damping_(damping) {}
  float process(float in) {
    const float out = line_.read();
    // Only the recirculated signal is damped; the output is taken before the low-pass. Feedback
    // has to stay below 1 for the tail to die away.
    stored_ = out * (1.0f - damping_) + stored_ * damping_;
    line_.write(in + stored_ * feedback_);
    return out;
  }

 private:
  DelayLine line_;
  float feedback_, damping_;
  float stored_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(int frames) : line_(frames) {}
  float process(float in) {
    const float delayed = line_.read();
    line_.write(in + delayed * 0.5f);
    return delayed - in;
  }

 private:
  DelayLine line_;
};

// One ear of the room; the right ear's delays are a little longer, which widens it.
class RoomEar {
 public:
  RoomEar(int spread, float decay, float damping) {
    constexpr int kCombs[] = {1214, 1389, 1547, 1694};
    constexpr int kAllPasses[] = {605, 480};
    // The unequal lengths keep the four combs' repeats from falling together.
    for (int frames : kCombs) combs_.emplace_back(frames + spread, decay, damping);
    for (int frames : kAllPasses) allPasses_.emplace_back(frames + spread);
  }
  float process(float in) {
    float sum = 0.0f;
    for (auto& comb : combs_) sum += comb.process(in);
    sum *= 0.25f;
    for (auto& allPass : allPasses_) sum = allPass.process(sum);
    return sum;
  }

 private:
  std::vector<DampedComb> combs_;
  std::vector<AllPass> allPasses_;
};

}  // namespace

void addPingPongEcho(const Track& send, Track& into, float delaySeconds, float feedback, float level) {
  DelayLine left(framesOf(delaySeconds)), right(framesOf(delaySeconds));
  // The send enters on the left only, and the right line is fed by what leaves the left. A sound
  // is heard left after one delay, right after two, then left again after three, now scaled by
  // `feedback`. Both outputs are read before either line is written.
  auto step = [&](int frame) {
    const float outLeft = left.read(), outRight = right.read();
    left.write(monoAt(send, frame) + outRight * feedback);
    right.write(outLeft);
    return std::array<float, 2>{outLeft * level, outRight * level};
  };
  // The output is dropped here; only the state left in the delay lines matters.
  for (int i = warmUpFrom(send); i < send.frames(); ++i) step(i);
  for (int i = 0; i < send.frames(); ++i) {
    const auto out = step(i);
    into.add(i, out[0], out[1]);
  }
}

void addRoom(const Track& send, Track& into, float decay, float damping, float level) {
  RoomEar left(0, decay, damping), right(23, decay, damping);
  for (int i = warmUpFrom(send); i < send.frames(); ++i) {
    const float mono = monoAt(send, i);
    left.process(mono);
    right.process(mono);
  }
  for (int i = 0; i < send.frames(); ++i) {
    const float mono = monoAt(send, i);
    into.add(i, left.process(mono) * level, right.process(mono) * level);
  }
}

}  // namespace lamplight::synth
