/*
 * Angle, turning and look-rotation helpers that deal with vectors too short to have a direction
 * before anything is divided by their length.
 */
#include "game/player/MotionMath.h"

#include <glm/gtx/rotate_vector.hpp>

namespace lamplight::motion {

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ua = safeNormalize(a);
  const glm::vec3 ub = safeNormalize(b);
  if (isZero(ua) || isZero(ub)) return 0.0f;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN; the
  // clamp prevents that.
  return glm::degrees(glm::acos(glm::clamp(glm::dot(ua, ub), -1.0f, 1.0f)));
}

glm::vec3 rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians, float maxLengthChange) {
  const float currentLength = glm::length(current);
  const float targetLength = glm::length(target);
  if (currentLength < 1e-5f || targetLength < 1e-5f) {
    // No direction to turn: just move toward the target.
    const glm::vec3 toTarget = target - current;
    const float gap = glm::length(toTarget);
    return gap <= maxLengthChange || gap < 1e-6f ? target : current + toTarget / gap * maxLengthChange;
  }
  const glm::vec3 from = current / currentLength;
  const glm::vec3 to = target / targetLength;
  const float angle = glm::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
  // Going from length 2 to 5 with maxLengthChange 1 steps by 1, so the result has length 3 even
  // when the turn completes.
  const float lengthStep = glm::clamp(targetLength - currentLength, -maxLengthChange, maxLengthChange);
  const float length = currentLength + lengthStep;
  if (angle <= maxRadians) return to * length;

  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any perpendicular axis will do; prefer turning about up.
    axis = glm::cross(from, glm::vec3(0, 1, 0));
    // A vertical vector is parallel to up and gives no cross product, so x stands in.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(from, glm::vec3(1, 0, 0));
    // Crossing again brings the axis back to up for level vectors: from (0,0,1), the first cross
    // gives (-1,0,0) and this one (0,1,0).
    axis = glm::cross(axis, from);
  }
  return glm::rotate(from, maxRadians, glm::normalize(axis)) * length;
}

glm::quat lookRotation(const glm::vec3& forward) {
  const glm::vec3 direction = safeNormalize(forward);
  if (isZero(direction)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 up(0, 1, 0);
  // Looking straight up or down leaves y useless as the up vector, so z replaces it.
  if (glm::length(glm::cross(direction, up)) < 1e-4f) up = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(direction, up);
}

}  // namespace lamplight::motion
