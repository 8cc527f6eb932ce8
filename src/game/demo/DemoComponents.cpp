/*
 * Makes DemoBoard known to the global type registry under its class name.
 */
#include "game/demo/DemoComponents.h"

#include "game/demo/DemoBoard.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerDemoComponents() { TypeRegistry::global().add<DemoBoard>("DemoBoard"); }

}  // namespace lamplight
