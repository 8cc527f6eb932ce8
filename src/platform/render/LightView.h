#pragma once

#include "platform/core/Color.h"

#include <glm/vec3.hpp>

namespace lamplight {

// The scene's one sun as the renderer uses it. A surface facing against `direction`
// gets ambient + colour × intensity; one facing away, or in shadow, ambient only.
struct LightView {
  glm::vec3 direction{0.3f, -1.0f, 0.45f};  // where the light travels, unit length
  Color color = Color::rgb(255, 244, 214);
  float intensity = 1.0f;
  bool shadows = true;  // still subject to the quality level
};

}  // namespace lamplight
