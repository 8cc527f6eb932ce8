/*
 * Builds derived vertex data from triangle lists: smooth normals, a flat-shaded copy and an
 * axis-aligned box. Both normal builders take a face's direction from its winding through cross(b
 * - a, c - a), so reversing a triangle flips its normal. The functions share no state.
 */
#include "platform/render/MeshData.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace lamplight {

void recomputeNormals(std::span<const glm::vec3> positions, std::span<const uint32_t> indices,
                      std::vector<glm::vec3>& normals) {
  normals.assign(positions.size(), glm::vec3(0.0f));
  // One or two leftover indices at the end are ignored: with 7 indices the loop handles those at 0
  // and 3 and stops.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The unnormalised cross product weights each face by its area.
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex that no face uses, or whose faces cancel out, has no direction to scale, so it gets
    // straight up instead of a division by zero.
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

MeshData flatShaded(const MeshData& mesh) {
  MeshData flat;
  flat.positions.reserve(mesh.indices.size());
  flat.normals.reserve(mesh.indices.size());
  flat.indices.reserve(mesh.indices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    // Every index must lie within positions; none is checked here.
    const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                    c = mesh.positions[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    const float length = glm::length(face);
    if (length <= 1e-12f) continue;  // nothing to see of a degenerate triangle
    for (const glm::vec3& p : {a, b, c}) {
      // Taken before the push, so the index names the vertex about to be added.
      flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
      flat.positions.push_back(p);
      flat.normals.push_back(face / length);
    }
  }
  return flat;
}

Bounds boundsOf(std::span<const glm::vec3> positions) {
  // No points give a zero-sized box at the origin.
  if (positions.empty()) return {};
  Bounds b{positions[0], positions[0]};
  for (const glm::vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

}  // namespace lamplight
