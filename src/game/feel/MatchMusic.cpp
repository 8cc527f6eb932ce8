/*
 * Swaps the menu music for the match loop on enable and back on disable, stopping one before
 * starting the other so that the two do not overlap.
 */
#include "game/feel/MatchMusic.h"

#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void MatchMusic::describe(Describer<MatchMusic>& d) { d.field("music", &MatchMusic::music); }

void MatchMusic::onEnable() {
  if (SoundManager* sounds = SoundManager::instance(engine())) sounds->StopBgMusic();
  if (music) music->Play();
}

void MatchMusic::onDisable() {
  if (music) music->Stop();
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayBGMusic();
}

}  // namespace lamplight
