#pragma once

#include "platform/audio/AudioClip.h"

namespace lamplight {

// The interface and game sounds, made in code at start-up (no recordings ship).
AudioClip synthesizeClick();         // a short, dry button click
AudioClip synthesizeTypingTick();    // one soft key tick per typed letter
AudioClip synthesizeUnlockFanfare(); // a bright rising arpeggio into a major chord
AudioClip synthesizeFootstep();      // a low, filtered-noise thump

}  // namespace lamplight
