/*
 * Checks that sounds asked for through AudioSource components come out of the engine's mix sample
 * by sample, without a sound card. Most tests share a fixture that captures the mix from its
 * construction on: they act on a component, run frames of 1/60 s and compare what was captured
 * with the clip's own samples. The fixture counts the frames mixed so far, so a later stretch can
 * be matched to its place in the music loop. Gain changes glide, so tests let one frame pass
 * before they expect the new level.
 */
#include "Signals.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/scene_io/TypeRegistry.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60;

// A headless engine whose mix is captured; the listener's class-wide settings are
// put back for every test.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    // Capture starts before a frame runs, because expectMusicAt counts the music's position from
    // the first captured frame.
    audio.startCapture();
  }
  ~AudioSourceTest() override {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
  }

  AudioSource& source(const char* name = "Speaker") { return engine.createObject(name).addComponent<AudioSource>(); }
  // Runs frames for `seconds` and returns what was mixed meanwhile.
  std::vector<float> run(double seconds) {
    // Taking the capture empties it, so leftovers from direct engine.frame calls are dropped from
    // the result but still counted. That makes runStart_ the position of this run's first frame.
    mixedFrames_ += audio.takeCapture().size() / kAudioChannels;  // frames run outside run()
    runStart_ = mixedFrames_;
    // Rounding matters: 0.1 / kFrame may come out just below 6, and a plain cast would then run
    // only 5 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.frame(kFrame);
    auto heard = audio.takeCapture();
    mixedFrames_ += heard.size() / kAudioChannels;
    return heard;
  }
  // Expects the last run to have heard the music loop, started with the capture,
  // at `gain` throughout.
  void expectMusicAt(const std::vector<float>& heard, float gain, const std::string& label) {
    const auto& music = Audio::clip("music")->samples();
    // The odd stride lands on left and right samples in turn. runStart_ counts frames while i
    // counts samples, so it is multiplied by the channels; the remainder wraps a run that passes
    // the loop's end.
    for (size_t i = 0; i < heard.size(); i += 41) {
      const float expected = gain * music[(runStart_ * kAudioChannels + i) % music.size()];
      ASSERT_NEAR(heard[i], expected, 1e-6f) << label << " at sample " << i;
    }
  }

  size_t mixedFrames_ = 0, runStart_ = 0;

  Engine engine;
  Audio& audio = engine.service<Audio>();
};

TEST_F(AudioSourceTest, HeadlessMixesEachFramesWorthWithoutADevice) {
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(run(1.0).size(), size_t(kAudioSampleRate) * 2);
}

// However long the step, the silent mix goes a bounded piece at a time and is heard
// whole and seamless.
int chimesMade = 0;
AudioClip makeChime() {
  ++chimesMade;
  return test::constantClip(0.25f, kAudioSampleRate / 2);
}

// Uses its own engine, since the fixture would start a capture at once. 24 frames are 0.4 s,
// inside the 0.5 s chime; 7 more make about 0.517 s, past its end. The voice ends on time by the
// clip's stated length alone.
TEST(UnheardAudio, KeepsTimeWithoutMakingASampleUntilACaptureListens) {
  Engine engine;
  Audio& audio = engine.service<Audio>();
  const AudioClip chime("chime", kAudioSampleRate / 2, makeChime);
  const VoiceId shot = audio.play(chime, 1.0f, false);
  for (int i = 0; i < 24; ++i) engine.frame(kFrame);
  EXPECT_TRUE(audio.isPlaying(shot));
  for (int i = 0; i < 7; ++i) engine.frame(kFrame);
  EXPECT_FALSE(audio.isPlaying(shot));
  EXPECT_EQ(audio.voiceCount(), 0);
  EXPECT_EQ(chimesMade, 0);
  EXPECT_FALSE(chime.made());

  const VoiceId loop = audio.play(chime, 1.0f, true);
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_TRUE(audio.isPlaying(loop));
  EXPECT_EQ(chimesMade, 0);
  // The first frame after this needs real samples, so the synthesizer runs once, and the loop is
  // heard at its full 0.25 straight away.
  audio.startCapture();
  engine.frame(kFrame);
  EXPECT_EQ(chimesMade, 1);
  EXPECT_NEAR(test::peakOf(audio.takeCapture()), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, ALongStepIsMixedInPiecesWithoutASeam) {
  AudioSource& music = source("Music");
  music.clip = "music";
  music.loop = true;
  music.Play();
  // One step covers the time of 150 frames. run() is not used, so runStart_ is still 0 and the
  // comparison begins at the music's first sample.
  engine.frame(2.5);
  auto heard = audio.takeCapture();
  EXPECT_EQ(heard.size(), size_t(2.5 * kAudioSampleRate) * 2);
  expectMusicAt(heard, 1.0f, "one long step");
}

// In frames of 1/60 s, the second step starts at 4, and voices are counted at 10, 16 and 22. One
// voice left at 16 needs a footstep of roughly 200 to 267 ms, so a clip of another length breaks
// these counts.
TEST_F(AudioSourceTest, OverlappingOneShotsAreBothHeardEachToItsEnd) {
  AudioSource& speaker = source();
  const AudioClip& footstep = *Audio::clip("footstep");
  speaker.PlayOneShot("footstep");
  engine.frame(kFrame);
  run(0.05);
  speaker.PlayOneShot(footstep, 0.5f);  // about 67 ms after the first
  EXPECT_EQ(audio.voiceCount(), 2);
  auto heard = run(0.1);
  // While both play, the mix is the first step's tail plus the second's start.
  EXPECT_EQ(audio.voiceCount(), 2);
  const size_t offset = size_t(std::lround((kFrame * 4) * kAudioSampleRate)) * 2;
  for (size_t i = 0; i < 2 * 2000; i += 97) EXPECT_NEAR(heard[i], footstep.samples()[offset + i] + 0.5f * footstep.samples()[i], 1e-6f) << i;
  EXPECT_TRUE(speaker.isPlaying());
  run(0.1);  // the first has ended, the second still sounds
  EXPECT_EQ(audio.voiceCount(), 1);
  EXPECT_TRUE(speaker.isPlaying());
  run(0.1);
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesTheMixAndZeroSilencesIt) {
  AudioSource& music = source("Music");
  music.clip = "music";
  music.loop = true;
  music.Play();
  expectMusicAt(run(1.0), 1.0f, "before");
  struct Case {
    float volume;
    float heard;
  } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {4.0f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    AudioListener::volume = c.volume;
    // Its samples are still moving from the old volume to the new. The next run() drops them but
    // counts them, so the expected music position stays right.
    engine.frame(kFrame);  // the glide
    expectMusicAt(run(1.0), c.heard, "volume " + std::to_string(c.volume));
    EXPECT_EQ(AudioListener::volume, c.volume);  // kept as written, for the screens
  }
}

TEST_F(AudioSourceTest, PauseSilencesEverythingAndResumesWhereItWas) {
  AudioSource& speaker = source();
  speaker.PlayOneShot("unlock");
  run(0.5);
  AudioListener::pause = true;
  engine.frame(kFrame);
  auto paused = run(3.0);
  EXPECT_EQ(test::peakOf(paused), 0.0f);
  EXPECT_TRUE(speaker.isPlaying());  // a 1.45 s fanfare, held for 3 s
  speaker.PlayOneShot("click");      // waits with the rest
  run(0.5);
  EXPECT_TRUE(speaker.isPlaying());

  AudioListener::pause = false;
  auto resumed = run(0.5);
  EXPECT_GT(test::rmsOf(resumed), 0.01f);
  // Played time now adds up to at least 0.5 + 0.5 + 0.6 = 1.6 s, more than the 1.45 s fanfare. Had
  // it restarted on resuming, it would still be sounding.
  run(0.6);  // the fanfare had about 0.9 s left when paused
  EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioSourceTest, LoopStopsWhenItsObjectIsDeactivatedAndRestartsOnActivation) {
  Object& holder = engine.createObject("BgMusic");
  // The object is inactive before the component is added, so playOnAwake cannot act until the
  // fields are set and the object is switched on.
  holder.setActive(false);
  AudioSource& music = holder.addComponent<AudioSource>();
  music.clip = "music";
  music.loop = true;
  music.playOnAwake = true;
  music.volume = 0.5f;
  run(0.2);
  EXPECT_FALSE(music.isPlaying());

  holder.setActive(true);
  auto first = run(0.5);
  EXPECT_TRUE(music.isPlaying());
  const auto& clip = Audio::clip("music")->samples();
  for (size_t i = 0; i < 4000; i += 31) EXPECT_NEAR(first[i], 0.5f * clip[i], 1e-6f) << i;

  holder.setActive(false);
  EXPECT_FALSE(music.isPlaying());
  // isPlaying turns false at once, but the voice fades out and is released only as frames are
  // mixed, so the count needs this run first.
  run(0.1);
  EXPECT_EQ(audio.voiceCount(), 0);
  EXPECT_EQ(test::peakOf(run(0.5)), 0.0f);

  holder.setActive(true);  // from the start again, not where it stopped
  auto again = run(0.2);
  for (size_t i = 0; i < 4000; i += 31) EXPECT_NEAR(again[i], 0.5f * clip[i], 1e-6f) << i;
}

TEST_F(AudioSourceTest, DestroyingTheObjectDropsItsSounds) {
  Object& holder = engine.createObject("BgMusic");
  AudioSource& music = holder.addComponent<AudioSource>();
  music.clip = "music";
  music.loop = true;
  music.Play();
  music.PlayOneShot("unlock");
  run(0.2);
  EXPECT_EQ(audio.voiceCount(), 2);
  engine.destroy(holder);
  run(0.1);
  EXPECT_EQ(audio.voiceCount(), 0);
  EXPECT_EQ(test::peakOf(run(0.2)), 0.0f);
}

TEST_F(AudioSourceTest, SourceSettingsReachWhatItPlays) {
  AudioSource& speaker = source();
  speaker.clip = "music";
  speaker.loop = true;
  speaker.Play();
  expectMusicAt(run(0.5), 1.0f, "full");
  speaker.volume = 0.25f;
  engine.frame(kFrame);
  expectMusicAt(run(0.5), 0.25f, "quarter");
  speaker.mute = true;
  engine.frame(kFrame);
  expectMusicAt(run(0.5), 0.0f, "muted");
  EXPECT_TRUE(speaker.isPlaying());

  // Play restarts; Stop ends the clip and the one-shots.
  speaker.mute = false;
  speaker.PlayOneShot("unlock");
  speaker.Play();
  // The three are the fading clip voice, its replacement and the fanfare. No frame has run since
  // Play, so the fade cannot have finished yet.
  EXPECT_EQ(audio.voiceCount(), 3);  // the old clip voice fades out
  speaker.Stop();
  EXPECT_FALSE(speaker.isPlaying());
  run(0.1);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, SwitchedOffSourcesAndUnknownClipsPlayNothing) {
  AudioSource& speaker = source();
  // A disabled source starts nothing and keeps nothing for later: the count is still 0 after it is
  // enabled again below.
  speaker.setEnabled(false);
  speaker.clip = "click";
  speaker.Play();
  speaker.PlayOneShot("click");
  EXPECT_EQ(audio.voiceCount(), 0);

  speaker.setEnabled(true);
  log::Capture log;
  speaker.clip = "kazoo";
  speaker.Play();
  speaker.PlayOneShot("");
  EXPECT_EQ(audio.voiceCount(), 0);
  EXPECT_TRUE(log.contains("Speaker: no audio clip named \"kazoo\""));
}

TEST_F(AudioSourceTest, SceneFilesDescribeSourcesAndListeners) {
  registerAudioComponents();
  auto& scenes = engine.service<SceneManager>();
  auto loaded = scenes.loadSceneText(R"({"objects": [
    {"name": "Camera", "components": [{"type": "AudioListener"}]},
    {"name": "SoundManager", "components": [{"type": "AudioSource", "clip": null}],
     "children": [{"name": "BgMusic", "components": [
       {"type": "AudioSource", "clip": "music", "volume": 0.4, "loop": true, "playOnAwake": true, "mute": false}]}]}
  ]})");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  AudioSource* music = engine.find("SoundManager/BgMusic")->getComponent<AudioSource>();
  // No frame has run yet: loading the scene is enough to start a playOnAwake source.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 0.4f);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(callOperation(*music, "Stop"));
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(callOperation(*music, "Play"));
  EXPECT_TRUE(music->isPlaying());

  struct Case {
    const char* field;
    const char* problem;
  } cases[] = {
      {R"("clip": "kazoo")", "unknown audio clip \"kazoo\" (one of: click, typing, unlock, footstep, music, catch, alarm, win, lose, matchMusic)"},
      {R"("clip": 3)", "expected a clip name or null, got an integer"},
      {R"("volume": "loud")", "expected a number, got a string"},
  };
  // Each case puts one bad field into an otherwise valid source. The load must fail with a message
  // that tells both the problem and the path to the component.
  for (const Case& c : cases) {
    auto failed = scenes.loadSceneText(std::string(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", )") +
                                       c.field + "}]}]}");
    EXPECT_FALSE(failed.ok()) << c.field;
    EXPECT_NE(failed.error.find(c.problem), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("/objects/0/components/0/"), std::string::npos) << failed.error;
  }
}

}  // namespace
}  // namespace lamplight
