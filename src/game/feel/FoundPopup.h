#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

class AudioSource;
class HiderAI;
class ParticleSystem;
class Text;

// The seeker's reward for each catch: a "Found 2/3!" pop-up that springs in and
// fades, a burst of stars at the bot just caught and a rising chime. It watches the
// hider-bot manager's count, so it adds nothing to the catch itself.
class FoundPopup : public Component {
 public:
  Ref<Text> popup;  // its object is shown while the pop-up lasts
  Ref<ParticleSystem> burst;  // moved to the caught bot and played
  Ref<AudioSource> audio;
  AudioClipRef chime;
  float showSeconds = 1.4f;

  static void describe(Describer<FoundPopup>& d);

  void start() override;
  void update() override;

 private:
  void celebrate(int found, int needed);
  HiderAI* newlyCaught();

  int shownCount_ = 0;
  float shownFor_ = -1.0f;
  float baseSize_ = 0.0f;
  std::vector<Ref<HiderAI>> known_;
};

}  // namespace lamplight
