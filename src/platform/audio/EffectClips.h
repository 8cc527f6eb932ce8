#pragma once

#include "platform/audio/AudioClip.h"

namespace lamplight {

// The interface and game sounds, made in code at start-up (no recordings ship).
AudioClip synthesizeClick();         // a short, dry button click
AudioClip synthesizeTypingTick();    // one soft key tick per typed letter
AudioClip synthesizeUnlockFanfare(); // a bright rising arpeggio into a major chord
AudioClip synthesizeFootstep();      // a low, filtered-noise thump

// Their lengths, known before they are made.
inline constexpr double kClickSeconds = 0.045;
inline constexpr double kTypingTickSeconds = 0.03;
inline constexpr double kUnlockFanfareSeconds = 1.45;
inline constexpr double kFootstepSeconds = 0.2;

}  // namespace lamplight
