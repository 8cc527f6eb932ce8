#pragma once

#include "platform/anim/Clip.h"

#include <memory>

namespace lamplight {

// The procedural clips every character shares. Every gait (walks and runs either
// way, sprint, side steps, the crouched walk) calls "Step" at each footfall; the
// victory calls "VictoryComplete" as it ends.
struct CharacterClips {
  std::shared_ptr<const Clip> idle, walk, run, sprint;
  std::shared_ptr<const Clip> walkBack, runBack, stepLeft, stepRight, strafeRunLeft, strafeRunRight;
  std::shared_ptr<const Clip> crouchIdle, crouchWalk;
  std::shared_ptr<const Clip> jump, jumpMove, fall;
  std::shared_ptr<const Clip> victory, disappointed, wave;
};

const CharacterClips& characterClips();

}  // namespace lamplight
