#pragma once

#include "platform/core/Color.h"

namespace lamplight {

// The look around every lit surface. Ambient comes from a sky above and the ground
// below, so even the shadowed side of a box keeps a soft, readable colour on a
// small phone screen.
struct Environment {
  Color skyAmbient = Color::rgb(172, 188, 214);
  Color groundAmbient = Color::rgb(128, 120, 112);
  float ambientIntensity = 1.0f;
  // What the Skybox clear draws: a gradient from the horizon up to the zenith.
  Color skyZenith = Color::rgb(92, 150, 222);
  Color skyHorizon = Color::rgb(196, 222, 242);
  // Distance haze towards the camera's background (the horizon colour under a sky).
  bool fog = true;
  float fogStart = 40.0f;  // metres from the camera
  float fogEnd = 160.0f;
  float fogMax = 0.6f;  // never hides a surface completely
};

}  // namespace lamplight
