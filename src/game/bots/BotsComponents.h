#pragma once

namespace lamplight {

// Adds the bots' and sensing components (hider bots and their hide points, the seeker
// bot and its patrol points, view cones, the hider player's mechanism and the
// level's trigger areas) to TypeRegistry::global(). Calling it again is harmless.
void registerBotsComponents();

}  // namespace lamplight
