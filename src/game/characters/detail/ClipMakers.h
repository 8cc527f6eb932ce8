/*
 * Declares one maker for each field of CharacterClips; every call builds a new Clip, which
 * characterClips() then shares.
 */
#pragma once

#include "platform/anim/Clip.h"

namespace lamplight::clips {

Clip idle();
Clip walk();
Clip run();
Clip sprint();
Clip walkBack();
Clip runBack();
Clip stepLeft();
Clip stepRight();
Clip strafeRunLeft();
Clip strafeRunRight();
Clip crouchIdle();
Clip crouchWalk();
Clip jump();
Clip jumpMove();
Clip fall();
Clip victory();
Clip disappointed();
Clip wave();

}  // namespace lamplight::clips
