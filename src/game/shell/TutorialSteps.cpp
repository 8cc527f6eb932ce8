/*
 * Combines the saved flag with the scene's tutorial reference.
 */
#include "game/shell/TutorialSteps.h"

#include "game/progress/Preferences.h"

namespace lamplight {

bool tutorialRunning() { return Preferences::Instance().Tutorial() != 1 && TutorialSteps::Instance; }

}  // namespace lamplight
