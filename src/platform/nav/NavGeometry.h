#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <vector>

namespace lamplight {

// World-space triangles a navmesh is built from. A triangle (a, b, c) faces along
// (b - a) x (c - a); those facing up at a gentle enough slope are walkable, the rest
// are obstacles.
class NavGeometry {
 public:
  void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // Indexed triangles: three indices per triangle into `vertices`.
  void addMesh(std::span<const glm::vec3> vertices, std::span<const int> indices);
  // A solid box, as a level's static box colliders are, with outward-facing sides.
  void addBox(const glm::vec3& center, const glm::vec3& halfExtents,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A solid capsule around the segment from `a` to `b` (a sphere when they meet), as a
  // low polyhedron whose faces lie just outside the round surface, so that it blocks
  // at least what the collider does.
  void addCapsule(const glm::vec3& a, const glm::vec3& b, float radius);
  void addSphere(const glm::vec3& center, float radius) { addCapsule(center, center, radius); }

  // The closed convex shapes added by addBox and addCapsule, as runs of triangles.
  // Voxelising surfaces leaves a shape hollow, and a hollow taller than an agent
  // would be walkable inside, so the builder fills these in.
  struct Solid {
    size_t firstTriangle = 0;
    size_t triangleCount = 0;
    friend bool operator==(const Solid&, const Solid&) = default;
  };
  const std::vector<Solid>& solids() const { return solids_; }

  bool empty() const { return indices_.empty(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  void clear();

  // Flat arrays in the layout the builder consumes.
  const std::vector<float>& vertexData() const { return vertices_; }
  const std::vector<int>& indexData() const { return indices_; }

 private:
  int addVertex(const glm::vec3& v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<Solid> solids_;
};

}  // namespace lamplight
