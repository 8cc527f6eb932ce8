#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lamplight::motion {

// Vectors this close to zero count as zero, so a smoothed value that has all but
// settled is treated as settled.
inline bool isZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

// Unit vector, or zero for a vector too short to have a direction.
inline glm::vec3 safeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Interpolation with the fraction clamped to [0, 1], so a long step lands on the goal
// instead of overshooting it.
inline float lerpClamped(float from, float to, float t) { return from + (to - from) * glm::clamp(t, 0.0f, 1.0f); }
inline glm::vec3 lerpClamped(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * glm::clamp(t, 0.0f, 1.0f);
}

// Angle in degrees between two directions; 0 when either has no direction.
float angleBetween(const glm::vec3& a, const glm::vec3& b);

// Turns `current` toward `target` by at most maxRadians, and moves its length toward
// the target's by at most maxLengthChange.
glm::vec3 rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians, float maxLengthChange);

// The rotation whose forward (+z) looks along `forward`, with y up.
glm::quat lookRotation(const glm::vec3& forward);

// Exponential approach: the fraction of the remaining way covered in `seconds` at
// `rate` per second, independent of how the time is cut into frames.
inline float dampFraction(float rate, float seconds) { return rate <= 0.0f ? 1.0f : 1.0f - glm::exp(-rate * seconds); }

}  // namespace lamplight::motion
