#pragma once

#include "platform/anim/Clip.h"

#include <memory>

namespace lamplight {

// The procedural clips every character shares. Walk, run, sprint and the crouched
// walk call "Step" at each footfall; the victory calls "VictoryComplete" as it ends.
struct CharacterClips {
  std::shared_ptr<const Clip> idle, walk, run, sprint;
  std::shared_ptr<const Clip> crouchIdle, crouchWalk;
  std::shared_ptr<const Clip> jump, jumpMove, fall;
  std::shared_ptr<const Clip> victory, disappointed, wave;
};

const CharacterClips& characterClips();

}  // namespace lamplight
