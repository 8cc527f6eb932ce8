#pragma once

namespace lamplight {

// Lets the bots reach this library's managers (see game/bots/MatchLink.h); called by
// registerMatchComponents().
void installBotsLink();

}  // namespace lamplight
