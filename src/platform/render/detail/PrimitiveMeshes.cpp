/*
 * Builds the primitive shapes as indexed triangles with a normal per vertex. Each builder adds its
 * vertices first and then joins them by index, since addTriangle reads positions and normals to
 * decide the winding. Points where the surface has a crease, such as box edges and cylinder rims,
 * are stored once per adjoining face, so that each face keeps its own normal.
 */
#include "platform/render/detail/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {
namespace {

uint32_t addVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Winds the triangle so that it faces where its vertex normals point, which keeps
// every builder free of hand-worked winding.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  // The cross product must end up on the side of the summed normals; if it points away, two
  // corners are swapped. A triangle without area gives 0 and keeps its order.
  const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Splits along the a to c diagonal, so the corners must be given in order around the edge;
// crosswise they would make overlapping triangles.
void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  addTriangle(m, a, b, c);
  addTriangle(m, a, c, d);
}

// Unit direction in the xz plane for a fraction of a full turn: 0 is +z, 0.25 is +x.
glm::vec3 around(float turn) {
  const float angle = turn * glm::two_pi<float>();
  return {std::sin(angle), 0.0f, std::cos(angle)};
}

// A flat disc facing `up` (+1) or down (-1) at height y.
void addDisc(MeshData& m, float radius, float y, float up, int segments) {
  const glm::vec3 normal(0.0f, up, 0.0f);
  const uint32_t centre = addVertex(m, {0.0f, y, 0.0f}, normal);
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  // The first rim point is repeated at the end, so the last triangle can use first + i + 1 without
  // wrapping the index.
  for (int i = 0; i <= segments; ++i)
    addVertex(m, around(float(i) / segments) * radius + glm::vec3(0.0f, y, 0.0f), normal);
  for (int i = 0; i < segments; ++i) addTriangle(m, centre, first + i, first + i + 1);
}

// Latitude rings from the top pole to the bottom one; the upper half is lifted and
// the lower half dropped by `stretch`, which turns a sphere into a capsule.
MeshData roundShape(float radius, float stretch, int segments, int halfRings) {
  MeshData m;
  const int columns = segments + 1;
  auto ring = [&](int r, float shift) {
    // With halfRings = 8, ring 0 is the top pole, ring 8 the equator and ring 16 the bottom pole.
    const float polar = glm::pi<float>() * float(r) / float(2 * halfRings);
    for (int i = 0; i < columns; ++i) {
      const glm::vec3 n = around(float(i) / segments) * std::sin(polar) + glm::vec3(0, std::cos(polar), 0);
      addVertex(m, n * radius + glm::vec3(0.0f, shift, 0.0f), n);
    }
  };
  for (int r = 0; r <= halfRings; ++r) ring(r, stretch);
  const bool band = stretch > 0.0f;  // the equator twice: top and bottom of the straight part
  for (int r = band ? halfRings : halfRings + 1; r <= 2 * halfRings; ++r) ring(r, -stretch);
  // With halfRings = 8 a sphere has 17 rows and a capsule 18, the extra one being the second
  // equator. Even halfRings = 1 gives three rows, so no row below touches both poles.
  const int rows = static_cast<int>(m.positions.size()) / columns;
  for (int r = 0; r + 1 < rows; ++r)
    for (int i = 0; i < segments; ++i) {
      // a and b are neighbours on the upper ring, d and c lie beneath them. At a pole one of these
      // pairs coincides, and the triangle that would have no area is left out.
      const uint32_t a = r * columns + i, b = a + 1, c = a + columns + 1, d = a + columns;
      if (r == 0) addTriangle(m, a, c, d);             // the top pole is a single point
      else if (r + 2 == rows) addTriangle(m, a, b, c);  // and so is the bottom one
      else addQuad(m, a, b, c, d);
    }
  return m;
}

}  // namespace

MeshData boxMesh(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = side;
      // The two axes spanning the face: for axis 1 they are 2 and 0.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t corner[4];
      // The signs walk around the face, the order addQuad needs.
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = side * h[axis];
        p[u] = su[k] * h[u];
        p[v] = sv[k] * h[v];
        corner[k] = addVertex(m, p, n);
      }
      addQuad(m, corner[0], corner[1], corner[2], corner[3]);
    }
  return m;
}

MeshData sphereMesh(float radius, int segments, int rings) {
  // Rings are halved rounding down, so 5 yields 4. The minimums keep the shape closed.
  return roundShape(radius, 0.0f, std::max(segments, 3), std::max(rings / 2, 1));
}

MeshData capsuleMesh(float radius, float height, int segments, int capRings) {
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
  // the radius gives 0 and thus a plain sphere.
  const float stretch = std::max(height * 0.5f - radius, 0.0f);
  return roundShape(radius, stretch, std::max(segments, 3), std::max(capRings, 1));
}

MeshData cylinderMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 n = around(float(i) / segments);
    addVertex(m, n * radius + glm::vec3(0, h, 0), n);
    addVertex(m, n * radius - glm::vec3(0, h, 0), n);
  }
  // Vertices come in pairs, the top one at 2 * i and the bottom one at 2 * i + 1.
  for (int i = 0; i < segments; ++i) addQuad(m, 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
  addDisc(m, radius, h, 1.0f, segments);
  addDisc(m, radius, -h, -1.0f, segments);
  return m;
}

MeshData coneMesh(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  auto slope = [&](float turn) {
    // The side falls by height while it moves out by radius, so its normal goes out by height and
    // up by radius.
    return glm::normalize(around(turn) * height + glm::vec3(0.0f, radius, 0.0f));
  };
  for (int i = 0; i < segments; ++i) {
    const float t0 = float(i) / segments, t1 = float(i + 1) / segments;
    const uint32_t a = addVertex(m, around(t0) * radius - glm::vec3(0, h, 0), slope(t0));
    const uint32_t b = addVertex(m, around(t1) * radius - glm::vec3(0, h, 0), slope(t1));
    // Each segment gets its own apex with the normal of its middle direction, as one shared apex
    // could not fit all sides.
    const uint32_t apex = addVertex(m, {0.0f, h, 0.0f}, slope((t0 + t1) * 0.5f));
    addTriangle(m, a, b, apex);
  }
  addDisc(m, radius, -h, -1.0f, segments);
  return m;
}

// One-sided: with back faces culled it can't be seen from below.
MeshData planeMesh(const glm::vec2& size) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const uint32_t a = addVertex(m, {-h.x, 0.0f, -h.y}, up);
  const uint32_t b = addVertex(m, {h.x, 0.0f, -h.y}, up);
  const uint32_t c = addVertex(m, {h.x, 0.0f, h.y}, up);
  const uint32_t d = addVertex(m, {-h.x, 0.0f, h.y}, up);
  addQuad(m, a, b, c, d);
  return m;
}

}  // namespace lamplight
