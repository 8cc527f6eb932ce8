/*
 * Converts vectors, quaternions and poses between glm and Bullet, component by component and
 * without scaling.
 */
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lamplight::detail {

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes w last and glm's takes it first, so the order changes both ways.
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace lamplight::detail
