#pragma once

namespace lamplight {

// Adds Animator and CharacterRig to the scene files' types.
void registerAnimComponents();

}  // namespace lamplight
