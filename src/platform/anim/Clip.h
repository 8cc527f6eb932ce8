#pragma once

#include "platform/anim/Pose.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace lamplight {

// A named operation to call when playback passes `time` (seconds into the clip).
struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

// A procedural clip: a pose as a function of normalised time (0 at the start, 1 at
// the end of one pass).
struct Clip {
  std::string name;
  float length = 1.0f;  // seconds per pass
  bool loop = true;
  std::function<Pose(float normalizedTime)> sample;
  // Root motion at playback speed 1, in the character's own frame (+z forward).
  glm::vec3 rootVelocity{0.0f};
  // Root turning at playback speed 1, degrees per second about the up axis (+ turns
  // toward +x, as headings do).
  float rootTurnRate = 0.0f;
  std::vector<ClipEvent> events;
};

}  // namespace lamplight
