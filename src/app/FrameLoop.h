#pragma once

#include "app/Options.h"

namespace lamplight {

class Engine;
class Window;

// The program's main loops. Both run the engine's frame until the game quits, the
// --seconds limit passes or (windowed) the window closes, and return the exit code.
int runHeadless(Engine& engine, const Options& options);
// Real-time frames (or fixed ones, with --frame-step); window events reach the input
// before the controls read it, and the --screenshot frame is saved before it is shown.
int runWindowed(Engine& engine, Window& window, const Options& options);

}  // namespace lamplight
