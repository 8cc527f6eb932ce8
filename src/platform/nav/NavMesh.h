#pragma once

#include "platform/nav/NavGeometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace lamplight {

namespace nav {
struct MeshData;
}

// What a navmesh is built for: the agent it must fit and the voxel size it is traced at.
struct NavBuildSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;  // highest step an agent walks up
  float maxSlopeDegrees = 45.0f;
  // Half the agent radius: walls are kept clear to within half a cell.
  float cellSize = 0.2f;
  float cellHeight = 0.05f;

  friend bool operator==(const NavBuildSettings&, const NavBuildSettings&) = default;
};

enum class NavPathStatus {
  None,      // no path: an end is not near the mesh
  Partial,   // the goal is unreachable; the path ends at the reachable point nearest it
  Complete,
};

// An axis-aligned box around the walkable surface.
struct NavBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool contains(const glm::vec3& p, const glm::vec3& margin = glm::vec3(0.0f)) const {
    return glm::all(glm::greaterThanEqual(p, min - margin)) && glm::all(glm::lessThanEqual(p, max + margin));
  }
};

struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  std::vector<glm::vec3> corners;  // from the start to the end, both included
  float length() const;
};

// A static navigation mesh. Move-only; crowds built on it share its data, so it may be
// dropped before them.
class NavMesh {
 public:
  // Logs the reason and returns nothing when the geometry gives no walkable surface.
  static std::optional<NavMesh> build(const NavGeometry& geometry,
                                      const NavBuildSettings& settings = {});
  // A mesh from bytes written by serialize(); nothing when they are not one.
  static std::optional<NavMesh> deserialize(std::span<const uint8_t> bytes);

  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  ~NavMesh();

  std::vector<uint8_t> serialize() const;

  // The closest point on the mesh within `searchHalfExtents` of `point`.
  std::optional<glm::vec3> nearestPoint(const glm::vec3& point,
                                        const glm::vec3& searchHalfExtents = {2, 4, 2}) const;
  NavPath findPath(const glm::vec3& from, const glm::vec3& to) const;

  int polygonCount() const;
  // The walkable polygons, each as its corners in the mesh's own winding: for drawing
  // the mesh or handing it to another tool.
  std::vector<std::vector<glm::vec3>> polygons() const;
  NavBounds bounds() const;
  const NavBuildSettings& settings() const;

  // For crowds; its contents stay private to the navigation service.
  const std::shared_ptr<nav::MeshData>& data() const { return data_; }

 private:
  explicit NavMesh(std::shared_ptr<nav::MeshData> data);

  std::shared_ptr<nav::MeshData> data_;
};

}  // namespace lamplight
