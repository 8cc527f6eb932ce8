#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Clip.h"

#include <memory>
#include <string>
#include <vector>

namespace lamplight::test {

// A clip whose pose tells where it is: the hips sit at x = normalised time, and y
// says which clip it is. Easy to read back through blends and held poses.
inline std::shared_ptr<const Clip> markerClip(std::string name, float id, float length = 1.0f, bool loop = true,
                                              std::vector<ClipEvent> events = {}) {
  Clip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  clip.events = std::move(events);
  clip.sample = [id](float t) {
    Pose pose;
    pose.hipOffset = {t, id, 0.0f};
    return pose;
  };
  return std::make_shared<const Clip>(std::move(clip));
}

}  // namespace lamplight::test
