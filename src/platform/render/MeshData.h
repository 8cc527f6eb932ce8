#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace lamplight {

// Triangles in the engine's frame (y up, +z forward). A triangle (a, b, c) faces the
// side that cross(b - a, c - a) points to, which is the side it is visible from.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position
  std::vector<uint32_t> indices;   // three per triangle
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// Smooth normals: each vertex takes the area-weighted average of the faces around it.
// `normals` is resized to match `positions`.
void recomputeNormals(std::span<const glm::vec3> positions, std::span<const uint32_t> indices,
                      std::vector<glm::vec3>& normals);

Bounds boundsOf(std::span<const glm::vec3> positions);

// The same triangles with their own three vertices each, carrying the face's normal:
// every face reads as one flat colour, the low-poly look, without shading noise.
MeshData flatShaded(const MeshData& mesh);

}  // namespace lamplight
