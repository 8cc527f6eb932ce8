#pragma once

#include "platform/anim/Pose.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// Angles for writing clips, in degrees, named for what the body does. The rig
// faces +z with y up; side is -1 for the left limbs and +1 for the right.
namespace lamplight::limbs {

inline glm::quat aboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
inline glm::quat aboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
inline glm::quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A hanging limb: forward moves its end toward +z, outward away from the body.
inline glm::quat swing(float forward, float outward, float side) { return aboutZ(side * outward) * aboutX(-forward); }
// The shin folds back behind the thigh.
inline glm::quat knee(float degrees) { return aboutX(degrees); }
// The forearm folds forward in front of the upper arm.
inline glm::quat elbow(float degrees) { return aboutX(-degrees); }
// An upright bone: forward bows it (or nods the head down), right tips it toward +x,
// turn faces it toward +x.
inline glm::quat lean(float forward, float right = 0.0f, float turn = 0.0f) {
  return aboutY(turn) * aboutX(forward) * aboutZ(-right);
}
// Keeps the sole flat after a thigh swing and a knee bend.
inline glm::quat levelFoot(float thighForward, float kneeBend) { return aboutX(thighForward - kneeBend); }

inline float cycle(float phase) { return std::sin(2.0f * std::numbers::pi_v<float> * phase); }
inline float cycleCos(float phase) { return std::cos(2.0f * std::numbers::pi_v<float> * phase); }
inline float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// 0 outside [start, end], rising to 1 in the middle and back: sin over the span.
inline float arc(float start, float end, float x) {
  if (x <= start || x >= end) return 0.0f;
  return std::sin(std::numbers::pi_v<float> * (x - start) / (end - start));
}

struct Leg {
  float thigh = 0.0f;  // forward swing
  float knee = 0.0f;
  float outward = 0.0f;
};
struct Arm {
  float forward = 0.0f;
  float outward = 8.0f;
  float elbow = 10.0f;
};

void setLeg(Pose& pose, float side, const Leg& leg);
void setArm(Pose& pose, float side, const Arm& arm);
// Moves the hips up or down so the lower sole touches the ground.
void plantFeet(Pose& pose);

}  // namespace lamplight::limbs
