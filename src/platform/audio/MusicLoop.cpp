#include "platform/audio/MusicLoop.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace lamplight {

using namespace synth;

namespace {

// 96 beats a minute makes a beat exactly 30000 frames at 48 kHz.
constexpr double kBeatSeconds = 60.0 / 96.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;
static_assert(kBars * kBeatsPerBar * kBeatSeconds == kMusicLoopSeconds);

int frameAtBeat(double beat) { return framesOf(beat * kBeatSeconds); }

struct Bar {
  int bass;                  // the root, in the bass octave
  int fifth;                 // a note a fifth (or so) above, for the walking line
  std::array<int, 4> chord;  // the pad's voicing, kept close from bar to bar
};

// Cmaj7 Am7 Fmaj7 Gadd9 | Cmaj7 Em7 Fmaj7 Gadd9 | Am7 Fmaj7 Dm7 G7sus, whose G
// leads back to the first bar's C.
constexpr std::array<Bar, kBars> kProgression = {{
    {36, 43, {60, 64, 67, 71}},
    {45, 52, {60, 64, 67, 69}},
    {41, 48, {60, 64, 65, 69}},
    {43, 50, {59, 62, 67, 69}},
    {36, 43, {60, 64, 67, 71}},
    {40, 47, {59, 62, 64, 67}},
    {41, 48, {60, 64, 65, 69}},
    {43, 50, {59, 62, 67, 69}},
    {45, 52, {60, 64, 67, 69}},
    {41, 48, {60, 64, 65, 69}},
    {38, 45, {60, 62, 65, 69}},
    {43, 50, {60, 62, 65, 67}},
}};

struct Note {
  double beat;   // from the start of the loop
  int pitch;
  double beats;  // held for
};

// Three four-bar phrases: a statement, its variation and an answer that climbs.
constexpr Note kMelody[] = {
    {0.0, 76, 1.5},  {1.5, 74, 0.5},  {2.0, 72, 1.0},  {3.0, 67, 1.0},
    {4.0, 69, 1.5},  {5.5, 72, 0.5},  {6.0, 76, 2.0},
    {8.0, 77, 1.0},  {9.0, 76, 0.5},  {9.5, 72, 0.5},  {10.0, 69, 1.5}, {11.5, 72, 0.5},
    {12.0, 74, 2.5}, {15.0, 71, 0.5}, {15.5, 74, 0.5},
    {16.0, 76, 1.5}, {17.5, 79, 0.5}, {18.0, 83, 1.0}, {19.0, 79, 1.0},
    {20.0, 76, 1.5}, {21.5, 74, 0.5}, {22.0, 71, 2.0},
    {24.0, 72, 1.0}, {25.0, 74, 0.5}, {25.5, 76, 0.5}, {26.0, 77, 1.5}, {27.5, 76, 0.5},
    {28.0, 74, 3.0}, {31.5, 71, 0.5},
    {32.0, 72, 1.0}, {33.0, 76, 1.0}, {34.0, 81, 1.5}, {35.5, 79, 0.5},
    {36.0, 77, 1.5}, {37.5, 76, 0.5}, {38.0, 72, 2.0},
    {40.0, 74, 1.0}, {41.0, 77, 1.0}, {42.0, 81, 1.0}, {43.0, 79, 0.5}, {43.5, 77, 0.5},
    {44.0, 74, 2.0}, {46.0, 71, 1.0}, {47.0, 74, 1.0},
};

using Sound = std::vector<float>;  // one ear; placed in the stereo field when stamped

// A slow-breathing pad note: two detuned saws, low-passed to a warm glow.
Sound padNote(int pitch, double beats) {
  const float hz = noteHz(static_cast<float>(pitch));
  Saw low(hz * 0.996f, 0.3f), high(hz * 1.004f, 0.8f);
  Filter warmth(1100.0f, 0.6f);
  Swell loudness(static_cast<float>(beats * kBeatSeconds), 0.35f, 0.9f);
  Sound sound(static_cast<size_t>(loudness.frames()));
  for (float& sample : sound) sample = warmth.process(0.5f * (low.next() + high.next())).low * loudness.next();
  return sound;
}

// A round bass: a sine with a touch of self-modulation, so small speakers still
// carry its overtones.
Sound bassNote(int pitch, double beats) {
  const float hz = noteHz(static_cast<float>(pitch));
  Sine carrier(hz), modulator(hz);
  Strike pluck(0.006f, 0.6f), growl(0.003f, 0.15f);
  Swell gate(static_cast<float>(beats * kBeatSeconds), 0.004f, 0.08f);
  Sound sound(static_cast<size_t>(gate.frames()));
  for (float& sample : sound) {
    const float index = 0.05f + 0.08f * growl.next();
    sample = carrier.next(index * modulator.next()) * pluck.next() * gate.next();
  }
  return sound;
}

// An electric-piano note: a one-to-one frequency modulation whose bark fades
// into a mellow tone.
Sound keysNote(int pitch, double beats) {
  const float hz = noteHz(static_cast<float>(pitch));
  Sine carrier(hz), modulator(hz);
  Strike tone(0.004f, 1.2f), bark(0.002f, 0.35f);
  Swell gate(static_cast<float>(beats * kBeatSeconds), 0.003f, 0.3f);
  Sound sound(static_cast<size_t>(gate.frames()));
  for (float& sample : sound) {
    const float index = 0.04f + 0.2f * bark.next();
    sample = carrier.next(index * modulator.next()) * tone.next() * gate.next();
  }
  return sound;
}

// Struck sounds are cut to a fixed length; a short fade makes the cut silent.
Sound endSoftly(Sound sound) {
  const size_t fade = std::min(sound.size(), static_cast<size_t>(framesOf(0.015)));
  for (size_t i = 0; i < fade; ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return sound;
}

Sound kickDrum() {
  Sine body(110.0f);
  Strike thump(0.002f, 0.18f);
  const float sweep = std::exp(-1.0f / (0.04f * kAudioSampleRate));
  float drop = 62.0f;  // Hz above the resting pitch, falling fast
  Sound sound(static_cast<size_t>(framesOf(0.6)));
  for (float& sample : sound) {
    body.setHz(48.0f + (drop *= sweep));
    sample = body.next() * thump.next();
  }
  return endSoftly(std::move(sound));
}

// A brushed snare; every stroke draws fresh noise, so no two sound quite alike.
Sound brush(Noise& noise) {
  Filter hiss(2000.0f, 0.7f);
  Sine shell(190.0f);
  Strike sweep(0.004f, 0.09f), knock(0.002f, 0.05f);
  Sound sound(static_cast<size_t>(framesOf(0.3)));
  for (float& sample : sound) sample = hiss.process(noise.next()).band * sweep.next() + 0.3f * shell.next() * knock.next();
  return endSoftly(std::move(sound));
}

// Hats and shakers: high noise with short tails.
Sound tick(Noise& noise, float cutoffHz, float attack, float decay) {
  Filter air(cutoffHz, 0.9f);
  Strike level(attack, decay);
  Sound sound(static_cast<size_t>(framesOf(0.12)));
  for (float& sample : sound) sample = air.process(noise.next()).high * level.next();
  return endSoftly(std::move(sound));
}

void stamp(Track& track, double beat, const Sound& sound, float gain, Pan pan) {
  const int start = frameAtBeat(beat);
  for (size_t i = 0; i < sound.size(); ++i) track.add(start + static_cast<int>(i), sound[i] * gain, pan);
}

// Renders each distinct note once: the progression comes back to the same chords,
// and the same note always comes out the same anyway.
class NoteCache {
 public:
  using Render = Sound (*)(int pitch, double beats);
  explicit NoteCache(Render render) : render_(render) {}
  const Sound& get(int pitch, double beats) {
    auto [at, made] = made_.try_emplace({pitch, beats});
    if (made) at->second = render_(pitch, beats);
    return at->second;
  }

 private:
  Render render_;
  std::map<std::pair<int, double>, Sound> made_;
};

// Low pad notes lean left, high ones right.
Pan padPlace(int pitch) { return Pan(std::clamp((pitch - 65) / 10.0f, -0.5f, 0.5f)); }

void playChords(Track& pads, Track& mix, float bassGain) {
  NoteCache pad(&padNote), bass(&bassNote);
  const Pan centre(0.0f);
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& b = kProgression[bar];
    const double at = bar * kBeatsPerBar;
    for (int pitch : b.chord) stamp(pads, at, pad.get(pitch, kBeatsPerBar), 1.0f, padPlace(pitch));
    stamp(mix, at, bass.get(b.bass, 1.4), bassGain, centre);
    stamp(mix, at + 1.5, bass.get(b.bass, 0.4), bassGain, centre);
    stamp(mix, at + 2.0, bass.get(b.fifth, 0.9), bassGain, centre);
    stamp(mix, at + 3.0, bass.get(b.bass + 12, 0.4), bassGain, centre);
    stamp(mix, at + 3.5, bass.get(b.fifth, 0.4), bassGain, centre);
  }
}

void playMelody(Track& keys) {
  NoteCache cache(&keysNote);
  const Pan place(0.05f);
  for (const Note& note : kMelody) stamp(keys, note.beat, cache.get(note.pitch, note.beats), 1.0f, place);
}

void playDrums(Track& mix, float gain) {
  Noise noise(71);
  const Sound kick = kickDrum();
  const Pan centre(0.0f), snareSide(-0.25f), hatSide(0.3f), shakerSide(-0.35f);
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * kBeatsPerBar;
    stamp(mix, at, kick, gain, centre);
    stamp(mix, at + 2.0, kick, 0.8f * gain, centre);
    stamp(mix, at + 1.0, brush(noise), 0.5f * gain, snareSide);
    stamp(mix, at + 3.0, brush(noise), 0.5f * gain, snareSide);
    for (int eighth = 1; eighth < 8; eighth += 2)
      stamp(mix, at + eighth * 0.5, tick(noise, 7000.0f, 0.001f, 0.025f), (eighth % 4 == 1 ? 0.16f : 0.11f) * gain, hatSide);
    // The last phrase adds a shaker on the off sixteenths.
    if (bar < 8) continue;
    for (int sixteenth = 1; sixteenth < 16; sixteenth += 2)
      stamp(mix, at + sixteenth * 0.25, tick(noise, 5000.0f, 0.01f, 0.03f), 0.06f * gain, shakerSide);
  }
}

}  // namespace

AudioClip synthesizeMusicLoop() {
  const int frames = framesOf(kMusicLoopSeconds);
  Track mix(frames, true), pads(frames, true), keys(frames, true);
  playChords(pads, mix, 0.32f);
  playMelody(keys);
  playDrums(mix, 0.30f);
  mix.mixIn(pads, 0.10f);
  mix.mixIn(keys, 0.22f);
  addPingPongEcho(keys, mix, static_cast<float>(0.75 * kBeatSeconds), 0.35f, 0.22f * 0.35f);
  // The room hears the pad and the keys, not the drums and bass.
  pads.mixIn(keys, 0.22f / 0.10f);
  addRoom(pads, mix, 0.82f, 0.3f, 0.3f * 0.10f);
  // Gentle: the music sits well under the interface sounds.
  mix.scaleToPeak(0.45f);
  return std::move(mix).toClip("music");
}

}  // namespace lamplight
