#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class AudioSource;

// The match's own music: while its object is active the menu music of the sound
// manager (which outlives the scenes) is paused and this loop plays; when the match
// scene goes, the menu music comes back.
class MatchMusic : public Component {
 public:
  Ref<AudioSource> music;  // looping, not playing on its own

  static void describe(Describer<MatchMusic>& d);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace lamplight
