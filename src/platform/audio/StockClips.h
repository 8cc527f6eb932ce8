#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <string_view>

namespace lamplight {

// The clips the game has, by name.
inline constexpr std::array<std::string_view, 10> kStockClipNames = {"click", "typing",  "unlock", "footstep", "music",
                                                                       "catch", "alarm",   "win",    "lose",     "matchMusic"};

bool isStockClip(std::string_view name);

// The clip of that name, or nullptr. Each clip is synthesized the first time it is
// asked for (a run that never plays a sound makes none) and lives until the process
// ends, so the audio thread may read it at any time.
const AudioClip* stockClip(std::string_view name);

}  // namespace lamplight
