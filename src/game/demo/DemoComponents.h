#pragma once

namespace lamplight {

// Adds DemoBoard to the scene files' types.
void registerDemoComponents();

}  // namespace lamplight
