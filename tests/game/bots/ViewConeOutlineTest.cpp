// The cone's outline on a cluttered yard, as recorded from the drawing before it
// looked up its origin, heading and inverse matrix once per redraw: the faster
// drawing must give the same points.
#include "BotsFixture.h"
#include "game/bots/FieldOfView2.h"
#include "platform/render/Renderer.h"
#include "platform/render/RuntimeMesh.h"

#include <vector>

namespace lamplight::testing {
namespace {

// A cone on a scaled, turned rig among boxes, a barrel and a post, so rays hit
// faces, edges and curves and the bisection runs at several edges.
constexpr const char* kYard = R"({"objects": [
  {"name": "Rig", "position": [2, 0.5, -1], "rotation": [0, 37, 0], "scale": [1.5, 1, 1.5], "children": [
    {"name": "Cone", "position": [0, 0.6, 0.4], "rotation": [0, -12, 0], "components": [{"type": "RuntimeMesh"},
      {"type": "FieldOfView2", "viewRadius": 10, "viewAngle": 110, "meshResolution": 0.7, "edgeResolveIterations": 4,
       "edgeDstThreshold": 0.5, "targetMask": ["Bot"], "obstacleMask": ["Default"], "viewMeshFilter": "Rig/Cone",
       "viewEdgeFilter": "Rig/Cone/Edge"}],
     "children": [{"name": "Edge", "components": [{"type": "RuntimeMesh"}]}]}]},
  {"name": "Crate", "position": [3, 1, 5], "rotation": [0, 20, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]},
  {"name": "Wall", "position": [-4, 1, 3], "components": [{"type": "BoxCollider", "size": [0.5, 2, 6]}]},
  {"name": "Barrel", "position": [6, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.8}]},
  {"name": "Post", "position": [0, 1, 7], "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 3}]}
]})";

#include "ViewConeOutlineRecorded.inc"

TEST_F(BotsTest, ConeOutlineMatchesTheRecordedDrawing) {
  load(kYard);
  const std::vector<std::vector<glm::vec3>> recorded = {kRecordedStraight, kRecordedTurned};
  for (size_t pose = 0; pose < recorded.size(); ++pose) {
    if (pose == 1) object("Rig").transform().setEulerAngles({0, 81, 0});
    engine.frame(kFrame);
    const auto vertices = component<RuntimeMesh>("Rig/Cone").vertices();
    ASSERT_EQ(vertices.size(), recorded[pose].size()) << "pose " << pose;
    for (size_t k = 0; k < vertices.size(); ++k)
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(vertices[k][axis], recorded[pose][k][axis], 1e-5f) << "pose " << pose << ", point " << k;
  }
}

// Only drawing needs the fan: frames leave it due, its meshes untouched and its rays
// uncast, until something reads either mesh; that read rebuilds both, once.
TEST_F(BotsTest, TheFanIsBuiltWhenItsMeshIsReadNotEveryFrame) {
  load(kYard);
  advance(0.1);
  auto& cone = component<FieldOfView2>("Rig/Cone");
  RuntimeMesh& fill = component<RuntimeMesh>("Rig/Cone");
  RuntimeMesh& edge = component<RuntimeMesh>("Rig/Cone/Edge");
  const MeshLibrary& meshes = engine.service<Renderer>().meshes();
  EXPECT_TRUE(cone.outlineDue());
  EXPECT_TRUE(meshes.find(fill.meshId())->positions.empty());
  EXPECT_TRUE(meshes.find(edge.meshId())->positions.empty());

  EXPECT_FALSE(edge.triangles().empty());
  EXPECT_FALSE(cone.outlineDue());
  const auto& built = meshes.find(fill.meshId())->positions;
  ASSERT_EQ(built.size(), kRecordedStraight.size());
  for (size_t k = 0; k < built.size(); ++k)
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(built[k][axis], kRecordedStraight[k][axis], 1e-5f) << k;

  // A renderer that draws collects the frame right after the updates.
  engine.frame(kFrame);
  EXPECT_TRUE(cone.outlineDue());
  EXPECT_EQ(engine.service<Renderer>().collectFrame().items.size(), 2u);
  EXPECT_FALSE(cone.outlineDue());
}

}  // namespace
}  // namespace lamplight::testing
