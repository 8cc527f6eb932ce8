/*
 * Turns the saved quality and the listener's volume into which of two objects is active. Both
 * functions read the current value when called and keep nothing, so a screen calls them again
 * after a change.
 */
#include "game/shell/SettingsMarks.h"

#include "game/progress/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"

namespace lamplight {
namespace {

// A screen may lack either object; an empty reference is skipped.
void show(const Ref<Object>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

void showQualityMarks(const Ref<Object>& lowMark, const Ref<Object>& highMark) {
  const int quality = Preferences::Instance().Quality();
  if (quality != 0 && quality != 1) return;
  show(lowMark, quality == 0);
  show(highMark, quality == 1);
}

void showSoundButtons(const Ref<Object>& soundOnBtn, const Ref<Object>& soundOffBtn) {
  const float volume = AudioListener::volume;
  if (volume != 0.0f && volume != 1.0f) return;
  show(soundOnBtn, volume == 1.0f);
  show(soundOffBtn, volume == 0.0f);
}

}  // namespace lamplight
