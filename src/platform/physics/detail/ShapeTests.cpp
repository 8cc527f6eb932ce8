#include "platform/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace lamplight::detail {
namespace {

std::optional<RayShapeHit> intoBox(const glm::vec3& half, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
  if (glm::all(glm::lessThanEqual(glm::abs(o), half))) return std::nullopt;
  float near = -INFINITY, far = INFINITY;
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) {
      if (std::abs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > near) {
      near = t1;
      axis = i;
    }
    far = std::min(far, t2);
  }
  if (near > far || near < 0.0f || near > maxDistance) return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  return RayShapeHit{near, normal};
}

// Entry into a sphere the origin is outside of.
std::optional<float> intoSphere(const glm::vec3& center, float radius, const glm::vec3& o, const glm::vec3& d) {
  const glm::vec3 m = o - center;
  const float b = glm::dot(m, d), c = glm::dot(m, m) - radius * radius;
  const float disc = b * b - c;
  if (c <= 0.0f || b > 0.0f || disc < 0.0f) return std::nullopt;
  return -b - std::sqrt(disc);
}

float distanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

std::optional<RayShapeHit> intoCapsule(float radius, float halfStraight, int axis, const glm::vec3& o,
                                       const glm::vec3& d, float maxDistance) {
  glm::vec3 tip(0.0f);
  tip[axis] = halfStraight;
  if (distanceToSegment(o, -tip, tip) <= radius) return std::nullopt;
  std::optional<RayShapeHit> best;
  auto consider = [&](float t, const glm::vec3& normal) {
    if (t >= 0.0f && t <= maxDistance && (!best || t < best->distance)) best = RayShapeHit{t, normal};
  };
  // The straight part: an infinite cylinder, kept where it lies between the caps.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const float a = d[u] * d[u] + d[v] * d[v];
  if (a > 0.0f) {
    const float b = o[u] * d[u] + o[v] * d[v];
    const float c = o[u] * o[u] + o[v] * o[v] - radius * radius;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const glm::vec3 p = o + d * t;
      if (std::abs(p[axis]) <= halfStraight) {
        glm::vec3 normal = p;
        normal[axis] = 0.0f;
        consider(t, normal / radius);
      }
    }
  }
  for (const glm::vec3& cap : {tip, -tip})
    if (auto t = intoSphere(cap, radius, o, d)) consider(*t, (o + d * *t - cap) / radius);
  return best;
}

}  // namespace

std::optional<RayShapeHit> rayIntoShape(const ColliderShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                        float maxDistance) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: return intoBox(shape.size * 0.5f, origin, direction, maxDistance);
    case ColliderShape::Kind::Sphere: {
      auto t = intoSphere(glm::vec3(0.0f), shape.radius, origin, direction);
      if (!t || *t > maxDistance) return std::nullopt;
      return RayShapeHit{*t, (origin + direction * *t) / shape.radius};
    }
    case ColliderShape::Kind::Capsule:
      return intoCapsule(shape.radius, std::max(shape.height * 0.5f - shape.radius, 0.0f), shape.direction, origin,
                         direction, maxDistance);
  }
  return std::nullopt;
}

bool sphereOverlapsShape(const ColliderShape& shape, const glm::vec3& center, float radius) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = shape.size * 0.5f;
      const glm::vec3 nearest = glm::clamp(center, -half, half);
      return glm::dot(center - nearest, center - nearest) < radius * radius;
    }
    case ColliderShape::Kind::Sphere: return glm::length(center) < shape.radius + radius;
    case ColliderShape::Kind::Capsule: {
      glm::vec3 tip(0.0f);
      tip[shape.direction] = std::max(shape.height * 0.5f - shape.radius, 0.0f);
      return distanceToSegment(center, -tip, tip) < shape.radius + radius;
    }
  }
  return false;
}

}  // namespace lamplight::detail
