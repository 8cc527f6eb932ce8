#pragma once

#include "platform/core/Handle.h"

namespace lamplight {

class Object;

// The settings as the main menu and the pause panel both show them. The saved
// quality 0 or 1 shows its mark and hides the other; a volume of exactly 0 or 1 shows
// the button that switches it; any other value leaves what is shown.
void showQualityMarks(const Ref<Object>& lowMark, const Ref<Object>& highMark);
void showSoundButtons(const Ref<Object>& soundOnBtn, const Ref<Object>& soundOffBtn);

}  // namespace lamplight
