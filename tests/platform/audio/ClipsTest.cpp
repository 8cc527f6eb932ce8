/*
 * Measures the stock clips themselves: length, loudness, edges, loop seam and pitch. Clips are
 * fetched by name and their interleaved stereo samples are examined directly, with level helpers
 * and a single-frequency power measure for the fanfare's notes. One test also sends the music
 * through the mixer to check the loop as it is played. Two tables need a row for every stock clip,
 * so adding a clip means extending both.
 */
#include "Signals.h"
#include "platform/audio/Audio.h"
#include "platform/audio/EffectClips.h"
#include "platform/audio/MatchSounds.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/StockClips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lamplight {
namespace {

// Power of one frequency over a span of the left channel (Goertzel).
double powerAt(const AudioClip& clip, float hz, double fromSeconds, double toSeconds) {
  // Times become frame numbers without a check, so the span must lie inside the clip and hold at
  // least one frame.
  const int from = static_cast<int>(fromSeconds * kAudioSampleRate), to = static_cast<int>(toSeconds * kAudioSampleRate);
  const double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / kAudioSampleRate);
  double previous = 0.0, before = 0.0;
  for (int i = from; i < to; ++i) {
    const double current = clip.samples()[static_cast<size_t>(i) * 2] + coefficient * previous - before;
    before = previous;
    previous = current;
  }
  // After one division by the frame count, a steady tone's result still grows with the span, so
  // only spans of equal length compare fairly.
  return (previous * previous + before * before - coefficient * previous * before) / (to - from);
}

// MIDI note numbers in equal temperament: 72 gives 440 * 2^(3/12), about 523 Hz.
float noteHz(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

TEST(StockClips, EachIsAudibleNeverClipsAndHasItsLength) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
    float minRms;  // over the whole clip
  } cases[] = {
      {"click", 0.02f, 0.1f, 0.03f},    {"typing", 0.01f, 0.06f, 0.02f},  {"unlock", 1.0f, 1.5f, 0.05f},
      {"footstep", 0.1f, 0.3f, 0.03f},  {"music", 20.0f, 40.0f, 0.05f},
      {"catch", 0.4f, 1.0f, 0.05f},     {"alarm", 0.3f, 0.8f, 0.05f},     {"win", 1.2f, 2.5f, 0.05f},
      {"lose", 1.2f, 2.5f, 0.05f},      {"matchMusic", 20.0f, 40.0f, 0.04f},
  };
  ASSERT_EQ(std::size(cases), kStockClipNames.size());
  for (const Case& c : cases) {
    const AudioClip* clip = Audio::clip(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_GE(clip->seconds(), c.minSeconds) << c.name;
    EXPECT_LE(clip->seconds(), c.maxSeconds) << c.name;
    // A NaN compares false with any number, so a peak search could pass over it; this check
    // catches it first.
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << c.name;
    EXPECT_LT(test::peakOf(clip->samples()), 1.0f) << c.name;
    EXPECT_GE(test::rmsOf(clip->samples()), c.minRms) << c.name;
  }
  EXPECT_EQ(Audio::clip("trumpet"), nullptr);
}

TEST(StockClips, LengthsKnownBeforeMakingAreTheLengthsMade) {
  // An unheard run keeps time by the lengths alone.
  const std::pair<const char*, AudioClip::Synthesizer> cases[] = {
      {"click", synthesizeClick},      {"typing", synthesizeTypingTick}, {"unlock", synthesizeUnlockFanfare},
      {"footstep", synthesizeFootstep}, {"music", synthesizeMusicLoop},   {"catch", synthesizeCatchChime},
      {"alarm", synthesizeAlarmSting},  {"win", synthesizeWinSting},      {"lose", synthesizeLoseSting},
      {"matchMusic", synthesizeMatchMusic},
  };
  ASSERT_EQ(std::size(cases), kStockClipNames.size());
  // The left side is the length the clip states, the right side that of samples built afresh.
  // Changing a synthesizer's length means changing the stated one too.
  for (const auto& [name, synthesize] : cases) EXPECT_EQ(stockClip(name)->frames(), synthesize().frames()) << name;
}

TEST(StockClips, OneShotsStartAndEndAtRest) {
  for (const char* name : {"click", "typing", "unlock", "footstep", "catch", "alarm", "win", "lose"}) {
    const auto& s = Audio::clip(name)->samples();
    // The four indices are both channels of the first and last frames. The two music clips are
    // left out, because they loop and must keep moving at their ends.
    for (size_t i : {size_t(0), size_t(1), s.size() - 2, s.size() - 1}) EXPECT_LT(std::abs(s[i]), 1e-3f) << name << " " << i;
  }
}

TEST(StockClips, MusicIsGentleUnderTheInterfaceSounds) {
  for (const char* name : {"music", "matchMusic"}) {
    SCOPED_TRACE(name);
    const auto& music = Audio::clip(name)->samples();
    const float rms = test::rmsOf(music);
    EXPECT_LT(test::peakOf(music), 0.5f);
    EXPECT_GT(20 * std::log10(rms), -26.0f);
    EXPECT_LT(20 * std::log10(rms), -14.0f);
    EXPECT_GT(test::peakOf(Audio::clip("unlock")->samples()), test::peakOf(music));
    // Every four-second stretch carries sound: no gaps in the loop.
    for (double t = 0; t + 4 <= Audio::clip(name)->seconds(); t += 4)
      EXPECT_GT(test::rmsOf(music, test::at(t), test::at(t + 4)), 0.3f * rms) << t;
  }
}

TEST(StockClips, MusicLoopJoinsWithoutAClick) {
  for (const char* name : {"music", "matchMusic"}) {
    SCOPED_TRACE(name);
    const AudioClip& music = *Audio::clip(name);
    const auto& s = music.samples();
    const size_t n = s.size();
    // The step across the seam is no bigger than the steps around it.
    for (int channel = 0; channel < 2; ++channel) {
      // Takes the largest step between neighbouring frames of one channel, over 63 steps after the
      // seam and 64 before it; i - 2 is the same channel one frame earlier.
      float aroundSeam = 0.0f;
      for (size_t i = 2 + channel; i < 2 * 64; i += 2) aroundSeam = std::max(aroundSeam, std::abs(s[i] - s[i - 2]));
      for (size_t i = n - 2 * 64 + channel; i < n; i += 2) aroundSeam = std::max(aroundSeam, std::abs(s[i] - s[i - 2]));
      const float seam = std::abs(s[channel] - s[n - 2 + channel]);
      EXPECT_LE(seam, aroundSeam * 1.5f + 1e-4f) << "channel " << channel;
      // And the signal is actually moving there (not a fade to silence hiding the seam).
      EXPECT_GT(test::rmsOf(s, n - test::at(0.05), n), 0.01f);
    }
    // Played as a loop, the mixer's output runs straight through the seam.
    Mixer mixer;
    mixer.play(music, 1.0f, true);
    // Room for one whole pass and 4800 frames of the next, so out[n + i] must repeat s[i]. The
    // music peaks below 0.5, a level the mixer passes unchanged.
    std::vector<float> out(s.size() + 2 * 4800);
    mixer.mix(out.data(), static_cast<int>(out.size() / 2));
    for (size_t i = 0; i < 2 * 4800; ++i) EXPECT_FLOAT_EQ(out[n + i], s[i]) << i;
  }
}

TEST(StockClips, FanfareRisesNoteByNote) {
  const AudioClip& fanfare = *Audio::clip("unlock");
  const int arpeggio[] = {72, 76, 79, 84, 88};
  // Note k starts at 0.075 * k seconds. For k = 1 the spans are 0.015 to 0.075 s and 0.080 to
  // 0.140 s, both 60 ms long. Note 0 is skipped, as its earlier span would begin before the clip.
  for (int k = 1; k < 5; ++k) {
    const double start = 0.075 * k;
    const double before = powerAt(fanfare, noteHz(arpeggio[k]), start - 0.06, start);
    const double after = powerAt(fanfare, noteHz(arpeggio[k]), start + 0.005, start + 0.065);
    EXPECT_GT(after, 4 * before) << "note " << arpeggio[k];
  }
  // And it ends on the chord: C, E and G all sound in its second half.
  for (int note : {72, 76, 79})
    EXPECT_GT(powerAt(fanfare, noteHz(note), 0.5, 0.9), 10 * powerAt(fanfare, noteHz(note) * 1.06f, 0.5, 0.9)) << note;
}

}  // namespace
}  // namespace lamplight
