#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <string_view>

namespace lamplight {

// The clips the game has, by name.
inline constexpr std::array<std::string_view, 10> kStockClipNames = {"click", "typing",  "unlock", "footstep", "music",
                                                                       "catch", "alarm",   "win",    "lose",     "matchMusic"};

bool isStockClip(std::string_view name);

// The clip of that name, or nullptr. Each clip's samples are synthesized the first
// time they are read (a run that never hears a sound makes none); the clip lives
// until the process ends, so the audio thread may read it at any time.
const AudioClip* stockClip(std::string_view name);

}  // namespace lamplight
