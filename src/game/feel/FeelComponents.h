#pragma once

namespace lamplight {

// Registers the game-feel components: the crouch's detection point and
// its hint, the catch pop-up, the match music, the countdown's sweep and role captions.
void registerFeelComponents();

}  // namespace lamplight
