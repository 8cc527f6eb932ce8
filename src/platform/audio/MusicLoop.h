#pragma once

#include "platform/audio/AudioClip.h"

namespace lamplight {

// The background music: twelve bars at 96 beats a minute (30 s) of a soft pad
// over a chord progression, a bass line, an electric-piano melody with echoes and
// light brushed percussion. Whatever rings past the last bar is folded onto the
// first, so the clip loops without a seam.
AudioClip synthesizeMusicLoop();

// Its length, known before it is made.
inline constexpr double kMusicLoopSeconds = 12 * 4 * (60.0 / 96.0);

}  // namespace lamplight
