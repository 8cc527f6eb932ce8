/*
 * Adds the sound manager to the global type registry under its scene name.
 */
#include "game/shell/ShellComponents.h"

#include "game/shell/SoundManager.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerShellComponents() { TypeRegistry::global().add<SoundManager>("SoundManager"); }

}  // namespace lamplight
