#include "platform/nav/NavGeometry.h"

#include <array>
#include <cmath>
#include <vector>

namespace lamplight {

void NavGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  indices_.push_back(addVertex(a));
  indices_.push_back(addVertex(b));
  indices_.push_back(addVertex(c));
}

void NavGeometry::addMesh(std::span<const glm::vec3> vertices, std::span<const int> indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    addTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
}

void NavGeometry::addBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& rotation) {
  const glm::vec3 x = rotation * glm::vec3(halfExtents.x, 0, 0);
  const glm::vec3 y = rotation * glm::vec3(0, halfExtents.y, 0);
  const glm::vec3 z = rotation * glm::vec3(0, 0, halfExtents.z);
  // Each side as (normal, u, v) with u x v along the normal, so the two triangles
  // below face outwards.
  const size_t first = triangleCount();
  const glm::vec3 sides[6][3] = {
      {y, z, x}, {-y, x, z}, {x, y, z}, {-x, z, y}, {z, x, y}, {-z, y, x},
  };
  for (const auto& [normal, u, v] : sides) {
    const glm::vec3 c = center + normal;
    addTriangle(c - u - v, c + u - v, c + u + v);
    addTriangle(c - u - v, c + u + v, c - u + v);
  }
  solids_.push_back({first, triangleCount() - first});
}

namespace {

// Around the axis and from pole to pole: eight sides and 45-degree bands are plenty
// once walls are eroded by the agent radius.
constexpr int kSides = 8;
constexpr int kBands = 4;

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 0.0f) return a;
  return a + ab * glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Two unit vectors across `axis`.
std::array<glm::vec3, 2> across(const glm::vec3& axis) {
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  return {u, glm::cross(axis, u)};
}

}  // namespace

void NavGeometry::addCapsule(const glm::vec3& a, const glm::vec3& b, float radius) {
  const glm::vec3 along = b - a;
  const glm::vec3 axis = glm::length(along) > 1e-6f ? glm::normalize(along) : glm::vec3(0, 1, 0);
  const auto [u, v] = across(axis);
  // Pushed out so the flat faces touch the round surface rather than cut into it.
  const float r =
      radius / (std::cos(glm::pi<float>() / kSides) * std::cos(glm::pi<float>() / (2 * kBands)));
  // Rings from the pole past `b` to the pole past `a`; a capsule has its equator twice,
  // once around each end, and the sides between them.
  const bool isSphere = glm::length(along) <= 1e-6f;
  std::vector<std::vector<glm::vec3>> rings;
  for (int band = 0; band <= kBands; ++band) {
    const float lat = glm::half_pi<float>() - glm::pi<float>() * static_cast<float>(band) / kBands;
    const bool equator = 2 * band == kBands;
    for (int copy = 0; copy < (equator && !isSphere ? 2 : 1); ++copy) {
      const glm::vec3 centre = 2 * band + copy < kBands + 1 ? b : a;
      std::vector<glm::vec3>& ring = rings.emplace_back();
      for (int side = 0; side < kSides; ++side) {
        const float lon = glm::two_pi<float>() * static_cast<float>(side) / kSides;
        ring.push_back(centre + r * (std::sin(lat) * axis +
                                     std::cos(lat) * (std::cos(lon) * u + std::sin(lon) * v)));
      }
    }
  }
  const size_t first = triangleCount();
  const auto outward = [&](const glm::vec3& p, const glm::vec3& q, const glm::vec3& w) {
    const glm::vec3 mid = (p + q + w) / 3.0f;
    if (glm::dot(glm::cross(q - p, w - p), mid - closestOnSegment(a, b, mid)) >= 0.0f) {
      addTriangle(p, q, w);
    } else {
      addTriangle(p, w, q);
    }
  };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int side = 0; side < kSides; ++side) {
      const int next = (side + 1) % kSides;
      const glm::vec3 &p = rings[i][side], &q = rings[i][next];
      const glm::vec3 &w = rings[i + 1][side], &x = rings[i + 1][next];
      // The poles' rings collapse to a point: one triangle there, not two.
      if (glm::distance(p, q) > 1e-6f) outward(p, q, x);
      if (glm::distance(w, x) > 1e-6f) outward(p, x, w);
    }
  }
  solids_.push_back({first, triangleCount() - first});
}

void NavGeometry::clear() {
  vertices_.clear();
  indices_.clear();
  solids_.clear();
}

int NavGeometry::addVertex(const glm::vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices_.size() / 3 - 1);
}

}  // namespace lamplight
