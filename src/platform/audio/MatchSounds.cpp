/*
 * Computes the match's four stings and its looping music from oscillators, noise and envelopes.
 * The stings place bells and horns on a dry track of fixed length, and finish adds the room, fades
 * and level. The music instead renders short mono hits into buffers and stamps them at beat
 * positions on tracks that wrap round. Level is set last in both paths, once everything that
 * affects the peak is in.
 */
#include "platform/audio/MatchSounds.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lamplight {

using namespace synth;

namespace {

// A struck bell: frequency modulation whose index dies faster than the tone.
void addBell(Track& track, float startSeconds, float note, float seconds, float gain, float pan, float brightness = 0.22f) {
  const float hz = noteHz(note);
  // The modulator is not at a whole multiple of the carrier, so the sidebands are inharmonic, as
  // in struck metal.
  Sine carrier(hz), modulator(hz * 3.5f);
  Strike ring(0.002f, seconds * 0.35f), shimmer(0.001f, 0.05f);
  Swell gate(seconds * 0.75f, 0.001f, seconds * 0.25f);
  // Above 1200 Hz the index shrinks in proportion, keeping high notes from turning harsh: at 2400
  // Hz, 0.22 becomes 0.11.
  const float index = brightness * std::min(1.0f, 1200.0f / hz);
  const Pan place(pan);
  const int start = framesOf(startSeconds);
  for (int i = 0; i < gate.frames(); ++i)
    track.add(start + i, carrier.next(index * shimmer.next() * modulator.next()) * ring.next() * gate.next() * gain, place);
}

// A held, filtered pair of detuned saws; `closing` narrows the filter as it holds.
void addHorn(Track& track, float startSeconds, float note, float hold, float release, float gain, float pan,
             float openHz, float closing) {
  const float hz = noteHz(note);
  // The saws are 0.8% apart, so at 440 Hz their fundamentals beat about 3.5 times a second.
  Saw low(hz * 0.996f, 0.1f), high(hz * 1.004f, 0.6f);
  Filter tone(openHz, 0.8f);
  Strike opening(0.03f, closing);
  Swell loudness(hold, 0.02f, release);
  const Pan place(pan);
  const int start = framesOf(startSeconds);
  for (int i = 0; i < loudness.frames(); ++i) {
    // The 500 Hz floor keeps the note sounding once the opening has died away.
    tone.setCutoff(500.0f + openHz * opening.next());
    track.add(start + i, tone.process(0.5f * (low.next() + high.next())).low * loudness.next() * gain, place);
  }
}

AudioClip finish(Track dry, float roomDecay, float roomLevel, float fadeOut, float peak, const char* name) {
  Track wet(dry.frames(), false);
  wet.mixIn(dry, 1.0f);
  // The room is fed from the dry track and added to the copy, so it never feeds on its own output.
  addRoom(dry, wet, roomDecay, 0.35f, roomLevel);
  // Fading before scaling means the peak is measured on what is really heard.
  wet.fadeEdges(0.0005f, fadeOut);
  wet.scaleToPeak(peak);
  return std::move(wet).toClip(name);
}

}  // namespace

AudioClip synthesizeCatchChime() {
  Track dry(framesOf(kCatchChimeSeconds), false);
  // G5, C6, E6: a rising "got you".
  constexpr float kNotes[] = {79, 84, 88};
  // The last bell starts at 0.12 s and lasts about 0.55 s, so it is over near 0.67 s, where the
  // 0.08 s fade of this 0.75 s clip begins.
  for (int n = 0; n < 3; ++n) addBell(dry, 0.06f * n, kNotes[n], 0.55f, 0.5f, -0.2f + 0.2f * n);
  return finish(std::move(dry), 0.6f, 0.25f, 0.08f, 0.6f, "catch");
}

AudioClip synthesizeAlarmSting() {
  Track dry(framesOf(kAlarmStingSeconds), false);
  // Each blast is a pair of horns, the second pair three semitones below the first. The first pair
  // ends near 0.17 s, leaving a short gap before 0.2 s.
  addHorn(dry, 0.0f, 81, 0.12f, 0.05f, 0.5f, -0.1f, 4000.0f, 0.1f);
  addHorn(dry, 0.0f, 75, 0.12f, 0.05f, 0.4f, 0.1f, 4000.0f, 0.1f);
  addHorn(dry, 0.2f, 78, 0.2f, 0.12f, 0.5f, -0.1f, 4000.0f, 0.12f);
  addHorn(dry, 0.2f, 72, 0.2f, 0.12f, 0.4f, 0.1f, 4000.0f, 0.12f);
  return finish(std::move(dry), 0.5f, 0.2f, 0.06f, 0.6f, "alarm");
}

AudioClip synthesizeWinSting() {
  Track dry(framesOf(kWinStingSeconds), false);
  // C5 E5 G5 C6 up quickly, then a held C major chord with a high bell on top.
  constexpr float kRun[] = {72, 76, 79, 84};
  // Notes last about 0.14 s but start 0.09 s apart, so each overlaps the next and the last runs
  // into the chord at 0.38 s.
  for (int n = 0; n < 4; ++n) addHorn(dry, 0.09f * n, kRun[n], 0.08f, 0.06f, 0.35f, -0.3f + 0.2f * n, 3500.0f, 0.15f);
  constexpr float kChord[] = {60, 64, 67, 72, 76};
  for (int n = 0; n < 5; ++n) addHorn(dry, 0.38f, kChord[n], 0.7f, 0.6f, 0.18f, -0.3f + 0.15f * n, 3000.0f, 0.4f);
  addBell(dry, 0.38f, 96, 1.0f, 0.3f, 0.3f);
  addBell(dry, 0.5f, 91, 1.0f, 0.22f, -0.3f);
  return finish(std::move(dry), 0.8f, 0.35f, 0.2f, 0.7f, "win");
}

AudioClip synthesizeLoseSting() {
  Track dry(framesOf(kLoseStingSeconds), false);
  // G4 F4 Eb4 falling slowly onto a soft C minor chord.
  constexpr float kFall[] = {67, 65, 63};
  // The lower brightness, 0.12 against the default 0.22, softens the strike. At steps of 0.22 s
  // the chord at 0.66 s falls where a fourth note would.
  for (int n = 0; n < 3; ++n) addBell(dry, 0.22f * n, kFall[n], 0.7f, 0.4f, 0.2f - 0.2f * n, 0.12f);
  constexpr float kChord[] = {48, 55, 60, 63};
  for (int n = 0; n < 4; ++n) addHorn(dry, 0.66f, kChord[n], 0.5f, 0.6f, 0.16f, -0.2f + 0.13f * n, 900.0f, 0.5f);
  return finish(std::move(dry), 0.8f, 0.3f, 0.25f, 0.55f, "lose");
}

namespace {

// 132 beats a minute, sixteen bars of four.
constexpr double kBeat = 60.0 / 132.0;
constexpr int kBars = 16;
// The loop must last a whole number of bars: 64 beats of 60/132 s are about 29.09 s. Changing the
// tempo or bar count here without the header's length stops the build.
static_assert(kBars * 4 * kBeat == kMatchMusicSeconds);

// Positions are counted from the start of the track. A beat is about 21818.18 frames, so adding up
// whole-frame beats would drift.
int atBeat(double beat) { return framesOf(beat * kBeat); }

void stamp(Track& track, double beat, const std::vector<float>& sound, float gain, Pan pan) {
  const int start = atBeat(beat);
  for (size_t i = 0; i < sound.size(); ++i) track.add(start + static_cast<int>(i), sound[i] * gain, pan);
}

std::vector<float> pluck(float note, float seconds, float brightness) {
  const float hz = noteHz(note);
  // A modulator at exactly twice the carrier keeps the sidebands harmonic, so plucks sound rounder
  // than addBell's strikes.
  Sine carrier(hz), modulator(hz * 2.0f);
  Strike tone(0.002f, seconds * 0.3f), bite(0.001f, 0.04f);
  Swell gate(seconds * 0.8f, 0.001f, seconds * 0.2f);
  std::vector<float> sound(static_cast<size_t>(gate.frames()));
  for (float& s : sound) s = carrier.next(brightness * bite.next() * modulator.next()) * tone.next() * gate.next();
  return sound;
}

std::vector<float> kick() {
  Sine body(120.0f);
  Strike thump(0.001f, 0.12f);
  const float sweep = std::exp(-1.0f / (0.03f * kAudioSampleRate));
  float drop = 70.0f;
  std::vector<float> sound(static_cast<size_t>(framesOf(0.35)));
  for (float& s : sound) {
    // The pitch falls from about 120 Hz toward 50 Hz; after 0.03 s the drop is 70/e, about 26,
    // giving 76 Hz.
    body.setHz(50.0f + (drop *= sweep));
    s = body.next() * thump.next();
  }
  return sound;
}

// The generator is passed by reference and runs on from hit to hit, so no two hats or claps need
// be identical.
std::vector<float> hiss(Noise& noise, float cutoff, float decay, float length) {
  Filter air(cutoff, 0.9f);
  Strike level(0.001f, decay);
  std::vector<float> sound(static_cast<size_t>(framesOf(length)));
  for (float& s : sound) s = air.process(noise.next()).high * level.next();
  return sound;
}

struct Chord {
  float root;                   // bass octave
  std::array<float, 3> triad;   // arpeggio notes
};

// F C G Am, twice, then Dm G C C: a bright pop turn that leads back to F.
constexpr std::array<Chord, 4> kLoopA = {{{41, {65, 69, 72}}, {36, {64, 67, 72}}, {43, {67, 71, 74}}, {45, {64, 69, 72}}}};
constexpr std::array<Chord, 4> kLoopB = {{{38, {62, 65, 69}}, {43, {62, 67, 71}}, {36, {64, 67, 72}}, {36, {67, 72, 76}}}};

}  // namespace

AudioClip synthesizeMatchMusic() {
  // These tracks wrap, unlike the stings'. The last bell, at beat 63.5, has only about 0.23 s left
  // of its 0.4 s, and the rest sounds over the loop's start. The bells get their own track so that
  // they alone feed the echo.
  Track mix(framesOf(kMatchMusicSeconds), true), bells(framesOf(kMatchMusicSeconds), true);
  Noise noise(91);
  const std::vector<float> kickSound = kick();
  const Pan centre(0.0f), left(-0.35f), right(0.35f);
  for (int bar = 0; bar < kBars; ++bar) {
    // Bars 0 to 11 run through kLoopA three times and bars 12 to 15 through kLoopB once; bar 13
    // takes index 1, the chord on root 43.
    const Chord& chord = bar < 12 ? kLoopA[bar % 4] : kLoopB[bar % 4];
    const double at = bar * 4.0;
    // Bouncing bass: root on the beat, octave on the off-beat.
    for (int beat = 0; beat < 4; ++beat) {
      stamp(mix, at + beat, pluck(chord.root, 0.35f, 0.6f), 0.5f, centre);
      stamp(mix, at + beat + 0.5, pluck(chord.root + 12, 0.2f, 0.6f), 0.3f, centre);
    }
    // Bell arpeggio in eighths, up and down the triad.
    constexpr int kPattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int eighth = 0; eighth < 8; ++eighth)
      stamp(bells, at + eighth * 0.5, pluck(chord.triad[kPattern[eighth]] + 12, 0.4f, 0.9f), 0.3f,
            eighth % 2 ? right : left);
    // Kick on every beat, a snappy hat on the off-beats, claps on two and four.
    for (int beat = 0; beat < 4; ++beat) {
      stamp(mix, at + beat, kickSound, 0.55f, centre);
      stamp(mix, at + beat + 0.5, hiss(noise, 8000.0f, 0.02f, 0.08f), 0.12f, right);
      if (beat % 2) stamp(mix, at + beat, hiss(noise, 1500.0f, 0.06f, 0.2f), 0.25f, left);
    }
  }
  mix.mixIn(bells, 1.0f);
  // Three quarters of a beat is about 0.34 s, so the first repeat of each eighth-note bell falls
  // halfway between two later ones.
  addPingPongEcho(bells, mix, static_cast<float>(0.75 * kBeat), 0.3f, 0.08f);
  // No fadeEdges here, since a fade would be heard as a dip at each loop.
  mix.scaleToPeak(0.45f);
  return std::move(mix).toClip("matchMusic");
}

}  // namespace lamplight
