/*
 * Answers geometric questions about scaled boxes, spheres and capsules without calling Bullet or
 * keeping state between calls. rayIntoShape and sphereOverlapsShape work in the shape's own frame,
 * centred on the origin. shapesOverlap takes two poses and reduces a sphere or capsule to a
 * segment with a radius, which leaves segment to segment, segment to box and box to box. It clamps
 * sizes to kMinExtent, while the other two use sizes as given.
 */
#include "platform/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace lamplight::detail {
namespace {

std::optional<RayShapeHit> intoBox(const glm::vec3& half, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
  if (glm::all(glm::lessThanEqual(glm::abs(o), half))) return std::nullopt;
  // The ray is inside the box while it is inside all three slabs, so near is the latest entry and
  // far the earliest exit. With half 1 and a ray from x = -3 along +x, near becomes 2, far 4 and
  // the normal points to -x.
  float near = -INFINITY, far = INFINITY;
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab either misses or is not limited by it; skipping it avoids dividing
    // by zero.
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
  // The origin is already known to be outside, so a negative near means the box lies behind the
  // ray.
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
  // With the origin outside, a positive b means the ray heads away from the centre, and a negative
  // disc means its line passes the sphere by.
  if (c <= 0.0f || b > 0.0f || disc < 0.0f) return std::nullopt;
  return -b - std::sqrt(disc);
}

float distanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // Clamping keeps the closest point between the ends; a zero-length segment, as from a capsule
  // with no straight part, is treated as the point a.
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
      // An entry past the ends of the straight part is not on the capsule, so it is left to the
      // caps.
      if (std::abs(p[axis]) <= halfStraight) {
        glm::vec3 normal = p;
        normal[axis] = 0.0f;
        consider(t, normal / radius);
      }
    }
  }
  // Both caps are tested as whole spheres. Their inner halves lie within the capsule, so a hit
  // there cannot come before the true entry, and consider keeps the nearest.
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
      // Height runs from tip to tip: height 2 and radius 0.5 leave 0.5. A height below the
      // diameter clamps to 0 and acts as a sphere.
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

namespace {

// Matches the smallest extent the simulation's shapes are built with.
constexpr float kMinExtent = 1e-3f;

// A sphere or capsule: the points within `radius` of a segment.
struct Rounded {
  glm::vec3 a, b;
  float radius;
};

Rounded roundedOf(const ColliderShape& shape, const ShapePose& pose) {
  const float radius = std::max(shape.radius, kMinExtent);
  if (shape.kind == ColliderShape::Kind::Sphere) return {pose.origin, pose.origin, radius};
  const float halfStraight = std::max(shape.height * 0.5f - radius, 0.0f);
  const glm::vec3 tip = pose.basis[shape.direction] * halfStraight;
  return {pose.origin - tip, pose.origin + tip, radius};
}

// Squared distance between two segments (closest points by clamped parameters).
float segmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
  constexpr float kTiny = 1e-12f;
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have no single closest pair, so s starts at 0 and t is found for it.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t is not clamped yet: outside 0 to 1 the closest point on the second segment is one of its
      // ends, and s must be solved again for that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

// Squared distance from a segment to a box centred on the origin. Along the segment
// each axis contributes nothing inside its slab and a square outside it, so the
// distance is a quadratic between the points where the segment crosses a slab face:
// the exact minimum is the best of those pieces' minima.
float segmentBoxDistance2(const glm::vec3& p, const glm::vec3& q, const glm::vec3& half) {
  const glm::vec3 d = q - p;
  // At most two ends and two faces on each of three axes: 2 + 6 = 8 cuts.
  float cuts[8];
  int count = 0;
  cuts[count++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (float face : {-half[i], half[i]}) {
      const float t = (face - p[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  cuts[count++] = 1.0f;
  std::sort(cuts, cuts + count);
  auto distanceAt = [&](float t) {
    const glm::vec3 x = p + d * t;
    const glm::vec3 outside = glm::max(glm::abs(x) - half, glm::vec3(0.0f));
    return glm::dot(outside, outside);
  };
  float best = distanceAt(0.0f);
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    // Which side of each slab the piece lies on, read at its middle.
    const glm::vec3 middle = p + d * (0.5f * (t0 + t1));
    // Half the derivative of the squared distance on this piece is slope * t + offset, which is
    // zero at -offset / slope. Only axes outside their slab add to it.
    float slope = 0.0f, offset = 0.0f;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(middle[i]) <= half[i]) continue;
      const float face = middle[i] > 0.0f ? half[i] : -half[i];
      slope += d[i] * d[i];
      offset += d[i] * (p[i] - face);
    }
    // A zero slope means a constant distance. For half 1 and a segment from (-3, 2, 0) to (3, 2,
    // 0), the cuts are 0, 1/3, 2/3 and 1, and the middle piece stays at squared distance 1.
    const float t = slope > 0.0f ? std::clamp(-offset / slope, t0, t1) : t0;
    best = std::min({best, distanceAt(t), distanceAt(t1)});
  }
  return best;
}

bool roundedOverlapsBox(const Rounded& r, const glm::vec3& half, const ShapePose& box) {
  // The basis columns must be orthonormal, since the transpose stands in for the inverse.
  const glm::mat3 toBox = glm::transpose(box.basis);
  const glm::vec3 a = toBox * (r.a - box.origin), b = toBox * (r.b - box.origin);
  return segmentBoxDistance2(a, b, half) <= r.radius * r.radius;
}

glm::vec3 halfOf(const ColliderShape& box) { return glm::max(box.size * 0.5f, glm::vec3(kMinExtent)); }

// Separating axes of two oriented boxes: their six face normals and nine edge
// crossings. Touching boxes are not separated.
bool boxesOverlap(const glm::vec3& ha, const ShapePose& a, const glm::vec3& hb, const ShapePose& b) {
  // Nearly parallel edges have a cross product near zero, where rounding alone could seem to
  // separate the boxes; this padding leans towards overlap.
  constexpr float kParallel = 1e-6f;
  glm::mat3 r, absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[j][i] = glm::dot(a.basis[i], b.basis[j]);
      absR[j][i] = std::abs(r[j][i]) + kParallel;
    }
  const glm::vec3 gap = b.origin - a.origin;
  const glm::vec3 t(glm::dot(gap, a.basis[0]), glm::dot(gap, a.basis[1]), glm::dot(gap, a.basis[2]));
  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[0][i] + hb[1] * absR[1][i] + hb[2] * absR[2][i];
    // The boxes are apart if the gap exceeds the sum of both reaches: aligned boxes with half 1
    // and centres 3 apart along x give 3 against just over 2.
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[j][0] + ha[1] * absR[j][1] + ha[2] * absR[j][2];
    const float tb = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
    if (std::abs(tb) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is a's edge i crossed with b's edge j. It need not be normalised, because the gap
      // and both reaches carry the same factor.
      const float ra = ha[i1] * absR[j][i2] + ha[i2] * absR[j][i1];
      const float rb = hb[j1] * absR[j2][i] + hb[j2] * absR[j1][i];
      const float tl = t[i2] * r[j][i1] - t[i1] * r[j][i2];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool shapesOverlap(const ColliderShape& a, const ShapePose& poseA, const ColliderShape& b, const ShapePose& poseB) {
  const bool boxA = a.kind == ColliderShape::Kind::Box, boxB = b.kind == ColliderShape::Kind::Box;
  if (boxA && boxB) return boxesOverlap(halfOf(a), poseA, halfOf(b), poseB);
  if (boxA) return roundedOverlapsBox(roundedOf(b, poseB), halfOf(a), poseA);
  if (boxB) return roundedOverlapsBox(roundedOf(a, poseA), halfOf(b), poseB);
  const Rounded ra = roundedOf(a, poseA), rb = roundedOf(b, poseB);
  const float reach = ra.radius + rb.radius;
  return segmentDistance2(ra.a, ra.b, rb.a, rb.b) <= reach * reach;
}

}  // namespace lamplight::detail
