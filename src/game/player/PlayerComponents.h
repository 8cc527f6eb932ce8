#pragma once

namespace lamplight {

// Adds the player's character components (locomotion core, input layer, follow
// camera rig and the stand-alone controller) to the type registry.
void registerPlayerComponents();

}  // namespace lamplight
