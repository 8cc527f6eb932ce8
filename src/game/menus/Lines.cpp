/*
 * Describes a component that has no fields or operations of its own to expose.
 */
#include "game/menus/Lines.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void Lines::describe(Describer<Lines>&) {}

}  // namespace lamplight
