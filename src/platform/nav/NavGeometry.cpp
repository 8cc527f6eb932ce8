#include "platform/nav/NavGeometry.h"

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
  const glm::vec3 sides[6][3] = {
      {y, z, x}, {-y, x, z}, {x, y, z}, {-x, z, y}, {z, x, y}, {-z, y, x},
  };
  for (const auto& [normal, u, v] : sides) {
    const glm::vec3 c = center + normal;
    addTriangle(c - u - v, c + u - v, c + u + v);
    addTriangle(c - u - v, c + u + v, c - u + v);
  }
}

void NavGeometry::clear() {
  vertices_.clear();
  indices_.clear();
}

int NavGeometry::addVertex(const glm::vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices_.size() / 3 - 1);
}

}  // namespace lamplight
