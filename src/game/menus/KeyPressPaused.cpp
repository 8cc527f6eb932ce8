/*
 * Polls four configurable keys each frame and sets the engine clock's time scale to the value
 * paired with the one pressed.
 */
#include "game/menus/KeyPressPaused.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void KeyPressPaused::describe(Describer<KeyPressPaused>& d) {
  d.field("motionSlow0", &KeyPressPaused::motionSlow0)
      .field("motionSlow1", &KeyPressPaused::motionSlow1)
      .field("motionMedium", &KeyPressPaused::motionMedium)
      .field("motionFast", &KeyPressPaused::motionFast);
}

void KeyPressPaused::update() {
  const Input& input = engine().input();
  const std::pair<Key, float> speeds[] = {
      {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
  // The first match wins, slowest first: pressing motionSlow0 and motionFast in the same frame
  // stops time.
  for (const auto& [key, scale] : speeds) {
    if (input.keyDown(key)) {
      engine().clock().setTimeScale(scale);
      return;
    }
  }
}

}  // namespace lamplight
