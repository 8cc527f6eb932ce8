#pragma once

namespace lamplight {

// Adds AudioSource and AudioListener to the scene files' types.
void registerAudioComponents();

}  // namespace lamplight
