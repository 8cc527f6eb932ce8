/*
 * Exercises the mixer alone, on clips whose samples are easy to read back: constant clips show
 * gains and sums, ramp clips show which frame is sounding. Tests start voices, pull a chosen
 * number of frames and inspect them, so time moves only when they ask. Volume, gain, pause and
 * stop take effect over a short glide, and tests mix past it before expecting a settled level. The
 * last test compares mixing with merely advancing over a long random sequence.
 */
#include "Signals.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <random>

namespace lamplight {
namespace {

using test::constantClip;
using test::rampClip;

constexpr int kRamp = static_cast<int>(Mixer::kRampSeconds * kAudioSampleRate);

std::vector<float> mixFrames(Mixer& mixer, int frames) {
  // The buffer starts full of 123, so a mix that adds instead of overwriting, or leaves a frame
  // unwritten, shows up as a wild value. Frame f has its left sample at f * 2.
  std::vector<float> out(static_cast<size_t>(frames) * kAudioChannels, 123.0f);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(Mixer, OverlappingOneShotsAddUpAndEachPlaysToItsEnd) {
  const AudioClip longer = constantClip(0.25f, 1000), shorter = constantClip(0.125f, 300);
  Mixer mixer;
  const VoiceId first = mixer.play(longer, 1.0f, false);
  auto alone = mixFrames(mixer, 100);
  const VoiceId second = mixer.play(shorter, 1.0f, false);
  auto together = mixFrames(mixer, 300);
  EXPECT_FLOAT_EQ(alone[0], 0.25f);
  EXPECT_FLOAT_EQ(together[0], 0.375f);
  EXPECT_FLOAT_EQ(together[599], 0.375f);  // right channel of the 300th frame
  // The short clip has given its last frame, yet its voice is still counted; it is released only
  // when mixing goes on past the end.
  EXPECT_EQ(mixer.voiceCount(), 2);

  auto after = mixFrames(mixer, 700);  // the short one ended; the long one goes on to frame 1000
  EXPECT_FALSE(mixer.isPlaying(second));
  EXPECT_FLOAT_EQ(after[0], 0.25f);
  // 400 frames were mixed before this buffer, so frame 599 here is the long clip's frame 999, its
  // last, and frame 600 is silent.
  EXPECT_FLOAT_EQ(after[599 * 2], 0.25f);
  EXPECT_FLOAT_EQ(after[600 * 2], 0.0f);
  EXPECT_FALSE(mixer.isPlaying(first));
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, VolumeScalesTheWholeMixAndZeroSilencesIt) {
  const AudioClip clip = constantClip(0.5f, 48000);
  // Volume is held between 0 and 1: -1 is heard as silence and 3 as the clip's own 0.5.
  struct Case {
    float volume;
    float heard;
  } cases[] = {{1.0f, 0.5f}, {0.5f, 0.25f}, {0.2f, 0.1f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {3.0f, 0.5f}};
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.play(clip, 1.0f, true);
    mixer.setVolume(c.volume);
    mixFrames(mixer, 2 * kRamp);  // past the glide
    auto out = mixFrames(mixer, 256);
    EXPECT_NEAR(test::peakOf(out), c.heard, 1e-6) << "volume " << c.volume;
    EXPECT_NEAR(out[0], c.heard, 1e-6) << "volume " << c.volume;
  }
}

TEST(Mixer, PauseSilencesAndResumesWhereItWas) {
  const int length = 48000;
  const AudioClip ramp = rampClip(length);
  Mixer mixer;
  const VoiceId voice = mixer.play(ramp, 1.0f, false);
  mixFrames(mixer, 1000);
  mixer.setPaused(true);
  auto fading = mixFrames(mixer, 1000);
  // The pause fades out instead of cutting, then holds silence.
  EXPECT_GT(std::abs(fading[0]), 0.0f);
  EXPECT_EQ(test::peakOf(fading, kRamp * 2 + 2), 0.0f);
  auto held = mixFrames(mixer, 5000);
  EXPECT_EQ(test::peakOf(held), 0.0f);
  EXPECT_TRUE(mixer.isPlaying(voice));

  mixer.setPaused(false);
  auto resumed = mixFrames(mixer, 2 * kRamp);
  EXPECT_LT(resumed[0], 0.001f);  // fades back in
  // The voice moved on only while the pause faded out, and picks up right there.
  const float lastLeft = resumed[resumed.size() - 2];
  // A ramp sample times length gives back its frame number. 1000 frames played before the pause
  // and kRamp during its fade, and the last of the 2 * kRamp resumed frames lies 2 * kRamp - 1
  // further on. Frames held in silence do not count.
  EXPECT_NEAR(lastLeft * length, 1000 + kRamp + 2 * kRamp - 1, 1.5);

  // A voice stopped during a pause is gone by its end: nothing leaks out on resume.
  mixer.setPaused(true);
  mixFrames(mixer, 1000);
  mixer.stop(voice);
  // One frame is enough: the pause has already brought the output to zero, so the stopped voice
  // goes without a fade of its own.
  mixFrames(mixer, 1);
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.setPaused(false);
  EXPECT_EQ(test::peakOf(mixFrames(mixer, 1000)), 0.0f);
}

TEST(Mixer, StopFadesOutQuicklyAndFreesTheVoice) {
  const AudioClip clip = constantClip(0.8f, 48000);
  Mixer mixer;
  const VoiceId voice = mixer.play(clip, 1.0f, true);
  mixFrames(mixer, 64);
  mixer.stop(voice);
  EXPECT_FALSE(mixer.isPlaying(voice));
  EXPECT_EQ(mixer.voiceCount(), 1);  // still fading
  auto out = mixFrames(mixer, 2 * kRamp);
  for (int i = 1; i < 2 * kRamp; ++i) {
    // The level may never rise, nor fall faster than 0.8 spread over kRamp frames, so no single
    // step is a hard cut.
    EXPECT_LE(out[i * 2], out[(i - 1) * 2]);
    EXPECT_LE(out[(i - 1) * 2] - out[i * 2], 0.8f / kRamp + 1e-6f);
  }
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  // The stale id is ignored, and a new voice in the same slot is not stopped by it.
  const VoiceId next = mixer.play(clip, 1.0f, false);
  mixer.stop(voice);
  EXPECT_TRUE(mixer.isPlaying(next));
}

TEST(Mixer, LoopsWrapExactlyAndOneShotsEnd) {
  const AudioClip ramp = rampClip(1000);
  Mixer mixer;
  const VoiceId loop = mixer.play(ramp, 0.5f, true);
  auto out = mixFrames(mixer, 2500);
  for (int i : {0, 999, 1000, 1999, 2000, 2499}) EXPECT_FLOAT_EQ(out[i * 2], 0.5f * (i % 1000) / 1000.0f) << i;
  EXPECT_TRUE(mixer.isPlaying(loop));
  // After 2500 frames the voice stands at frame 500 of its third pass. The next 500 use up the
  // clip exactly, and one more frame is needed before the voice is gone.
  mixer.setLoop(loop, false);
  mixFrames(mixer, 500);
  EXPECT_TRUE(mixer.isPlaying(loop));
  mixFrames(mixer, 1);
  EXPECT_FALSE(mixer.isPlaying(loop));
}

TEST(Mixer, GainChangesGlide) {
  const AudioClip clip = constantClip(1.0f, 48000);
  Mixer mixer;
  const VoiceId voice = mixer.play(clip, 0.8f, true);
  mixFrames(mixer, 10);
  mixer.setGain(voice, 0.2f);
  auto out = mixFrames(mixer, 2 * kRamp);
  EXPECT_NEAR(out[0], 0.8f, 1.0f / kRamp + 1e-6f);
  for (int i = 1; i < 2 * kRamp; ++i) EXPECT_LE(std::abs(out[i * 2] - out[(i - 1) * 2]), 1.0f / kRamp + 1e-6f);
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
}

TEST(Mixer, FullMixerGivesUpTheOldestOneShotButNeverALoop) {
  const AudioClip clip = constantClip(0.1f, 48000);
  Mixer mixer(3);
  const VoiceId music = mixer.play(clip, 1.0f, true);
  const VoiceId oldest = mixer.play(clip, 1.0f, false);
  const VoiceId newer = mixer.play(clip, 1.0f, false);
  // All three slots are taken, so this play displaces the oldest one-shot. The music is older
  // still, but it loops and is passed over.
  const VoiceId newest = mixer.play(clip, 1.0f, false);
  EXPECT_TRUE(mixer.isPlaying(music));
  EXPECT_FALSE(mixer.isPlaying(oldest));
  EXPECT_TRUE(mixer.isPlaying(newer));
  EXPECT_TRUE(mixer.isPlaying(newest));

  Mixer loops(2);
  loops.play(clip, 1.0f, true);
  loops.play(clip, 1.0f, true);
  // Generation 0 means nothing was started: a one-shot finds only loops here.
  EXPECT_EQ(loops.play(clip, 1.0f, false).generation, 0u);
  EXPECT_EQ(loops.play(AudioClip{}, 1.0f, false).generation, 0u);
}

TEST(Mixer, APileOfLoudSoundsStaysInsideFullScale) {
  const AudioClip loud = constantClip(0.7f, 4800), quiet = constantClip(0.3f, 4800);
  Mixer mixer;
  for (int i = 0; i < 10; ++i) mixer.play(loud, 1.0f, false);
  // Ten voices of 0.7 sum to 7.0. The output must be squeezed below 1.0 yet stay above 0.95, so
  // the pile remains loud.
  auto piled = mixFrames(mixer, 256);
  EXPECT_LT(test::peakOf(piled), 1.0f);
  EXPECT_GT(test::peakOf(piled), 0.95f);

  Mixer gentle;
  gentle.play(quiet, 1.0f, false);
  EXPECT_FLOAT_EQ(mixFrames(gentle, 16)[0], 0.3f);  // nothing below the knee is touched
}

int rampsMade = 0;
AudioClip makeRamp() {
  ++rampsMade;
  return rampClip(700);
}

TEST(Mixer, AdvanceKeepsTimeAsMixDoesWithoutMakingASample) {
  // The same random plays, stops, gain and loop changes and pauses on two mixers,
  // one heard and one only moved on, in steps of every size.
  const AudioClip heardClip("ramp", 700, makeRamp), unheardClip("ramp", 700, makeRamp);
  Mixer heard(6), unheard(6);
  // Ids are never removed, so later picks also hit voices that have ended or been displaced, and
  // both mixers must treat those alike.
  std::vector<VoiceId> ids;
  std::mt19937 random(7);
  auto pick = [&] { return ids[random() % ids.size()]; };
  for (int step = 0; step < 3000; ++step) {
    switch (random() % 9) {
      case 0: {
        // Each random value is drawn once and handed to both mixers; drawing inside the calls
        // would give them different values.
        const bool loop = random() % 3 == 0;
        const float gain = static_cast<float>(random() % 5) / 4.0f;
        const VoiceId id = heard.play(heardClip, gain, loop);
        ASSERT_EQ(unheard.play(unheardClip, gain, loop), id);
        ids.push_back(id);
        break;
      }
      case 1:
        if (!ids.empty()) {
          const VoiceId id = pick();
          heard.stop(id), unheard.stop(id);
        }
        break;
      case 2:
        if (!ids.empty()) {
          const VoiceId id = pick();
          const float gain = static_cast<float>(random() % 5) / 4.0f;
          heard.setGain(id, gain), unheard.setGain(id, gain);
        }
        break;
      case 3:
        if (!ids.empty()) {
          const VoiceId id = pick();
          const bool loop = random() % 2;
          heard.setLoop(id, loop), unheard.setLoop(id, loop);
        }
        break;
      case 4: {
        const bool paused = random() % 4 == 0;
        heard.setPaused(paused), unheard.setPaused(paused);
        break;
      }
      case 5: {
        const float volume = static_cast<float>(random() % 3) / 2.0f;
        heard.setVolume(volume), unheard.setVolume(volume);
        break;
      }
      default: {
        // About a quarter of the moves go up to 2999 frames, over four passes of the 700-frame
        // clip. The others are 0 to 39 frames, so glides and clip ends get split between steps.
        const int frames = static_cast<int>(random() % 4 == 0 ? random() % 3000 : random() % 40);
        mixFrames(heard, frames);
        unheard.advance(frames);
      }
    }
    ASSERT_EQ(heard.voiceCount(), unheard.voiceCount()) << "step " << step;
    for (VoiceId id : ids) ASSERT_EQ(heard.isPlaying(id), unheard.isPlaying(id)) << "step " << step;
  }
  EXPECT_TRUE(heardClip.made());
  // This has to come before the final comparison, which mixes on the unheard side and needs real
  // samples there.
  EXPECT_FALSE(unheardClip.made());
  EXPECT_EQ(rampsMade, 1);
  // Both come out of it at the same place in the clip and at the same gains.
  heard.setPaused(false), unheard.setPaused(false);
  heard.setVolume(1.0f), unheard.setVolume(1.0f);
  const VoiceId probe = heard.play(heardClip, 1.0f, true);
  ASSERT_EQ(unheard.play(heardClip, 1.0f, true), probe);
  mixFrames(heard, 500), unheard.advance(500);
  // The vectors are compared for exact equality, so advance must leave positions and gains at the
  // very values mix would.
  EXPECT_EQ(mixFrames(heard, 300), mixFrames(unheard, 300));
}

}  // namespace
}  // namespace lamplight
