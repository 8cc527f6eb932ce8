/*
 * Checks the geometry of each built-in mesh listed in the table: its bounds, the winding of its
 * triangles, and normals that agree with that winding. A last pass makes sure the cone points up,
 * which its symmetric bounds cannot tell.
 */
#include "SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace lamplight {
namespace {

TEST(PrimitiveMeshes, UnitSizesWithFacesWoundOutward) {
  test::RenderScene scene;
  const Renderer& renderer = scene.renderer();
  const struct {
    PrimitiveMesh mesh;
    glm::vec3 min, max;
  } cases[] = {
      {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mesh));
    const MeshData& mesh = *renderer.meshes().find(renderer.primitive(c.mesh));
    const Bounds bounds = renderer.meshes().bounds(renderer.primitive(c.mesh));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-4f);
      EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-4f);
    }
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // An empty mesh would pass the loop below without a single check, and a count not divisible by
    // three would make it read past the end.
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                      d = mesh.positions[mesh.indices[i + 2]];
      // For corners (0,0,0), (0,0,1), (1,0,0) the cross product is (0,1,0), facing up as the plane
      // must; swapping the last two flips it.
      const glm::vec3 face = glm::cross(b - a, d - a);
      // Every shape is convex around its centre (the plane faces up), so a face is
      // seen from outside exactly when its winding points away from the centre.
      const glm::vec3 out = c.mesh == PrimitiveMesh::Plane ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f;
      // Strictly greater also rejects triangles with no area, whose cross product is zero.
      EXPECT_GT(glm::dot(face, out), 0.0f) << "triangle " << i / 3;
      EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], face), 0.0f) << "triangle " << i / 3;
    }
  }
  // The cone's apex is up.
  const MeshData& cone = *renderer.meshes().find(renderer.primitive(PrimitiveMesh::Cone));
  // Finds the widest spread among vertices near the top. At an apex x and z are both about 0,
  // while the rim of an upside-down cone of radius 0.5 would give at least 0.5.
  float topWidth = 0.0f;
  for (const glm::vec3& p : cone.positions)
    if (p.y > 0.49f) topWidth = std::max(topWidth, std::abs(p.x) + std::abs(p.z));
  EXPECT_LT(topWidth, 1e-4f);
}

}  // namespace
}  // namespace lamplight
