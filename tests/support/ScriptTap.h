#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptPlayer.h"

#include <string>

namespace lamplight::test {

// A finger on the visible button of that name, as an input script taps it: through
// the hit-test, so a panel or an ad over the button refuses the tap. Plays the frames
// of the press and the release; false when the tap was refused.
inline bool scriptTap(Engine& engine, const std::string& name, double frame = 1.0 / 60) {
  auto& player = engine.service<ScriptPlayer>();
  const int failures = player.failures();
  player.play(Script::parse(std::to_string(engine.clock().unscaledTime()) + " tap " + name, "test"));
  for (int i = 0; i < 3; ++i) engine.frame(frame);
  return player.failures() == failures;
}

}  // namespace lamplight::test
