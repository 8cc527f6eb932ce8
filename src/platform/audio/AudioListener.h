#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Where the game hears from. Its sounds are not placed in space, so what counts are
// the class-wide settings, which hold across scene loads for the whole run and are
// not saved.
class AudioListener : public Component {
 public:
  // The level of everything heard. Kept as written, so screens can compare it with
  // 0 and 1; heard clamped to 0..1.
  static inline float volume = 1.0f;
  // Silences everything; each sound keeps its place and carries on once cleared.
  static inline bool pause = false;

  static void describe(Describer<AudioListener>&) {}
};

}  // namespace lamplight
