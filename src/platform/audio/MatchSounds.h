#pragma once

#include "platform/audio/AudioClip.h"

namespace lamplight {

// The match's own sounds, made in code like the interface ones.
AudioClip synthesizeCatchChime();  // a quick rising three-bell chime, for each hider found
AudioClip synthesizeAlarmSting();  // two sharp falling blasts, for being seen
AudioClip synthesizeWinSting();    // a bright fanfare landing on a held major chord
AudioClip synthesizeLoseSting();   // a soft, slow fall into a minor chord
// The match music: sixteen bars at 132 beats a minute (about 29 s) of plucked bells
// over a bouncing bass and a busier beat than the menu loop, lighter and faster; it
// folds its tail onto its start, so it loops without a seam.
AudioClip synthesizeMatchMusic();

// Their lengths, known before they are made.
inline constexpr double kCatchChimeSeconds = 0.75;
inline constexpr double kAlarmStingSeconds = 0.6;
inline constexpr double kWinStingSeconds = 1.9;
inline constexpr double kLoseStingSeconds = 1.8;
inline constexpr double kMatchMusicSeconds = 16 * 4 * (60.0 / 132.0);

}  // namespace lamplight
