#include "platform/audio/EffectClips.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

using namespace synth;

namespace {

// A bright struck bell: frequency modulation whose index dies faster than the
// tone, so the strike is metallic and the ring is pure. High notes get a smaller
// index, which keeps their upper sidebands under the Nyquist limit.
void addBell(Track& track, float startSeconds, float note, float seconds, float gain, float pan) {
  const float hz = noteHz(note);
  Sine carrier(hz), modulator(hz * 4.0f);
  Strike ring(0.002f, seconds * 0.35f), shimmer(0.001f, 0.06f);
  Swell gate(seconds * 0.7f, 0.001f, seconds * 0.3f);  // ends the ring at silence
  const float index = 0.22f * std::min(1.0f, 1200.0f / hz);
  const Pan place(pan);
  const int start = framesOf(startSeconds);
  for (int i = 0; i < gate.frames(); ++i) {
    const float value = carrier.next(index * shimmer.next() * modulator.next()) * ring.next() * gate.next();
    track.add(start + i, value * gain, place);
  }
}

// A held brass-like note: two detuned saws through a low-pass that opens on the
// attack and closes as it sustains, with a vibrato that creeps in.
void addBrass(Track& track, float startSeconds, float note, float holdSeconds, float releaseSeconds, float gain,
              float pan) {
  const float hz = noteHz(note);
  Saw low(hz * 0.9965f, 0.1f), high(hz * 1.0035f, 0.6f);
  Filter tone(1000.0f, 0.8f);
  Strike opening(0.04f, 0.3f);
  Sine vibrato(5.2f);
  Swell loudness(holdSeconds, 0.025f, releaseSeconds);
  const Pan place(pan);
  const int start = framesOf(startSeconds);
  const float creep = 1.0f / framesOf(0.4);
  for (int i = 0; i < loudness.frames(); ++i) {
    tone.setCutoff(900.0f + 3800.0f * opening.next());
    const float wobble = 1.0f + 0.04f * vibrato.next() * std::min(static_cast<float>(i) * creep, 1.0f);
    const float value = tone.process(0.5f * (low.next() + high.next())).low * wobble;
    track.add(start + i, value * loudness.next() * gain, place);
  }
}

}  // namespace

AudioClip synthesizeClick() {
  Track track(framesOf(kClickSeconds), false);
  const Pan centre(0.0f);
  Noise noise(11);
  Filter air(3000.0f, 0.7f);
  Sine tick(2100.0f), body(620.0f);
  Strike burst(0.0004f, 0.0025f), ring(0.0006f, 0.006f), thud(0.001f, 0.011f);
  for (int i = 0; i < track.frames(); ++i) {
    const float value = 0.5f * air.process(noise.next()).high * burst.next() + 0.8f * tick.next() * ring.next() +
                        0.5f * body.next() * thud.next();
    track.add(i, value, centre);
  }
  track.fadeEdges(0.0003f, 0.004f);
  track.scaleToPeak(0.5f);
  return std::move(track).toClip("click");
}

AudioClip synthesizeTypingTick() {
  Track track(framesOf(kTypingTickSeconds), false);
  const Pan centre(0.0f);
  Noise noise(23);
  Filter snap(4500.0f, 3.0f);
  Sine ping(3300.0f), knock(900.0f);
  Strike snapLevel(0.0002f, 0.0018f), pingLevel(0.0003f, 0.003f), knockLevel(0.0005f, 0.005f);
  for (int i = 0; i < track.frames(); ++i) {
    const float value = 1.2f * snap.process(noise.next()).band * snapLevel.next() +
                        0.5f * ping.next() * pingLevel.next() + 0.4f * knock.next() * knockLevel.next();
    track.add(i, value, centre);
  }
  track.fadeEdges(0.0002f, 0.004f);
  track.scaleToPeak(0.3f);
  return std::move(track).toClip("typing");
}

AudioClip synthesizeUnlockFanfare() {
  Track dry(framesOf(kUnlockFanfareSeconds), false);
  // C major rising from C5 to E6, one note every 75 ms, walking left to right...
  constexpr float kArpeggio[] = {72, 76, 79, 84, 88};
  for (int n = 0; n < 5; ++n) addBell(dry, 0.075f * n, kArpeggio[n], 0.9f, 0.5f, -0.4f + 0.2f * n);
  // ...landing on a held chord, with two high sparkles over it.
  constexpr float kChord[] = {60, 67, 72, 76, 79};
  for (int n = 0; n < 5; ++n) addBrass(dry, 0.36f, kChord[n], 0.5f, 0.5f, 0.16f, -0.3f + 0.15f * n);
  addBell(dry, 0.42f, 91, 0.8f, 0.25f, 0.35f);
  addBell(dry, 0.52f, 96, 0.8f, 0.18f, -0.35f);

  Track wet(dry.frames(), false);
  wet.mixIn(dry, 1.0f);
  addRoom(dry, wet, 0.78f, 0.35f, 0.35f);
  wet.fadeEdges(0.0005f, 0.15f);
  wet.scaleToPeak(0.7f);
  return std::move(wet).toClip("unlock");
}

AudioClip synthesizeFootstep() {
  Track track(framesOf(kFootstepSeconds), false);
  const Pan centre(0.0f);
  Noise noise(37);
  Filter heel(420.0f, 0.8f), scuff(1600.0f, 1.2f);
  Sine thump(95.0f);
  Strike heelLevel(0.003f, 0.045f), thumpLevel(0.002f, 0.05f), scuffLevel(0.004f, 0.025f, 0.01f);
  const float sweep = std::exp(-1.0f / (0.03f * kAudioSampleRate));
  float drop = 40.0f;  // Hz above the thump's resting pitch, falling fast
  for (int i = 0; i < track.frames(); ++i) {
    thump.setHz(55.0f + (drop *= sweep));
    const float grain = noise.next();
    const float value = heel.process(grain).low * heelLevel.next() + 0.8f * thump.next() * thumpLevel.next() +
                        0.3f * scuff.process(grain).band * scuffLevel.next();
    track.add(i, value, centre);
  }
  track.fadeEdges(0.0005f, 0.02f);
  track.scaleToPeak(0.45f);
  return std::move(track).toClip("footstep");
}

}  // namespace lamplight
