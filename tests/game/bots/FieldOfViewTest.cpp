/*
 * Checks what two view-cone components draw and sense, on scenes written as JSON text. The
 * parameterised suites load a FieldOfView2, run frames, and read back its mesh outline or its
 * visibleTargets. The last two tests hang a FieldOfView on a seeker character and follow a
 * sighting through to the bots, the input axes, the manager's count and its label. Scanning runs
 * on a timer, so the sight tests stop the clock just before and just after 0.2 s.
 */
#include "BotsFixture.h"
#include "game/bots/FieldOfView.h"
#include "game/bots/FieldOfView2.h"
#include "game/player/vThirdPersonInput.h"
#include "platform/render/RuntimeMesh.h"

#include <glm/gtc/constants.hpp>

namespace lamplight::testing {
namespace {

std::string vec(glm::vec3 v) {
  return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

// A cone at `at` turned to `heading`, with its mesh on the same object.
std::string cone(std::string_view type, glm::vec3 at, float heading, float angle, float resolution, int iterations,
                 std::string_view extraFields = "") {
  // The mesh filter is found by the path "Cone", so the object's name and that path have to change
  // together.
  return R"({"name": "Cone", "position": )" + vec(at) + R"(, "rotation": [0, )" + std::to_string(heading) +
         R"(, 0], "components": [{"type": "RuntimeMesh"}, {"type": ")" + std::string(type) +
         R"(", "viewRadius": 10, "viewAngle": )" + std::to_string(angle) + R"(, "meshResolution": )" +
         std::to_string(resolution) + R"(, "edgeResolveIterations": )" + std::to_string(iterations) +
         R"(, "edgeDstThreshold": 0.5, "targetMask": ["Bot"], "obstacleMask": ["Default"], "viewMeshFilter": "Cone")" +
         std::string(extraFields) + "}]}";
}

// Degrees from +z towards +x, the same sense as a yaw in the scene text: (1, 0, 1) gives 45.
// Height plays no part.
float headingOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

struct RayCase {
  float angle;
  float resolution;
  // Rounded steps plus one: 5 degrees at 0.5 is 2.5, rounds to 2 and gives 3 rays; 7 at 0.5 is
  // 3.5, rounds to 4 and gives 5.
  int rays;
};

class ViewConeRays : public BotsTest, public ::testing::WithParamInterface<RayCase> {};

// The cone is turned to 30 degrees, yet the expected headings lie evenly around 0. That holds only
// if the outline is stored in the cone's own space.
TEST_P(ViewConeRays, OpenFanIsTheArcAtEvenlySpacedHeadings) {
  const RayCase c = GetParam();
  load(R"({"objects": [)" + cone("FieldOfView2", {0, 1, 0}, 30, c.angle, c.resolution, 4) + "]}");
  engine.frame(kFrame);
  RuntimeMesh& mesh = component<RuntimeMesh>("Cone");
  EXPECT_EQ(mesh.meshName, "View Mesh");
  const auto vertices = mesh.vertices();
  // Vertex 0 is the apex, hence one more vertex than rays. Each pair of neighbouring rays makes a
  // triangle: 46 rays give 45 triangles, 135 indices.
  ASSERT_EQ(vertices.size(), static_cast<size_t>(c.rays + 1));
  EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(3 * (c.rays - 1)));
  EXPECT_EQ(vertices[0], glm::vec3(0.0f));
  // Spacing comes from the rounded count, not from the resolution: 5 degrees over 3 rays is 2.5
  // apart, not 2.
  const float step = c.angle / static_cast<float>(c.rays - 1);
  for (int k = 0; k < c.rays; ++k) {
    // Each outline point is the ray's end in the cone's own space, pushed forward.
    const glm::vec3 end = vertices[static_cast<size_t>(k + 1)] - glm::vec3(0, 0, 0.1f);
    EXPECT_NEAR(headingOf(end), -c.angle * 0.5f + step * static_cast<float>(k), 1e-3f) << "ray " << k;
    EXPECT_NEAR(glm::length(end), 10.0f, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-4f);
  }
}

// 90 degrees at half a ray per degree: 45 steps, 46 rays from -45 to +45. Halfway
// step counts round to the even one.
INSTANTIATE_TEST_SUITE_P(Cases, ViewConeRays,
                         ::testing::Values(RayCase{90, 0.5f, 46}, RayCase{5, 0.5f, 3}, RayCase{7, 0.5f, 5},
                                           RayCase{60, 1.0f, 61}));

struct EdgeCase {
  int iterations;
  // Leaves out the apex. Without bisection the 46 plain rays remain; with it the single wall edge
  // adds two points, one on each side, for 48.
  size_t outlinePoints;
};

class ViewConeEdges : public BotsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ViewConeEdges, AnObstacleEdgeAddsBisectedPoints) {
  const EdgeCase c = GetParam();
  // A wall across the right half of the fan, its near face at z = 4.75, starting at
  // x = 0.5: rays from heading 7 on hit it, those up to 5 miss.
  load(R"({"objects": [)" + cone("FieldOfView2", {0, 1, 0}, 0, 90, 0.5f, c.iterations) + R"(,
    {"name": "Wall", "position": [5.25, 1, 5], "components": [{"type": "BoxCollider", "size": [9.5, 2, 0.5]}]}]})");
  engine.frame(kFrame);
  const auto vertices = component<RuntimeMesh>("Cone").vertices();
  ASSERT_EQ(vertices.size(), c.outlinePoints + 1);
  size_t onWall = 0;
  for (size_t k = 1; k < vertices.size(); ++k) {
    const glm::vec3 end = vertices[k] - glm::vec3(0, 0, 0.1f);
    // A hit ends on the wall's near face or, grazing its end, on the end face.
    const bool hit = end.z > 4.75f - 1e-3f && end.z < 5.25f + 1e-3f && end.x > 0.5f - 1e-3f;
    if (hit) ++onWall;
    else EXPECT_NEAR(glm::length(end), 10.0f, 1e-3f) << "a miss ends on the arc";
  }
  // 20 rays from 7 to 45 degrees, plus the far-side bisection point when there is one.
  EXPECT_EQ(onWall, c.iterations > 0 ? 21u : 20u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewConeEdges, ::testing::Values(EdgeCase{0, 46}, EdgeCase{4, 48}));

struct SightCase {
  float relativeHeading;
  bool blocked;
  bool seen;
};

class ViewConeSight : public BotsTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(ViewConeSight, TargetsInsideTheHalfAngleAndInTheOpenAreSeen) {
  const SightCase c = GetParam();
  // The target's heading in the world. At 44 off a cone turned to 20 it stands at 64, so an angle
  // measured from the world's +z would miss it.
  const float h = glm::radians(20.0f + c.relativeHeading);
  const glm::vec3 target(5.0f * std::sin(h), 1.0f, 5.0f * std::cos(h));
  std::string wall;
  // Halfway along the sight line and turned square to it. Its centre is at y = 0.5 and it is 2 m
  // tall, so it spans -0.5 to 1.5 and covers the line at y = 1.
  if (c.blocked) wall = R"(, {"name": "Wall", "position": )" + vec(target * 0.5f) + R"(, "rotation": [0, )" +
                        std::to_string(20.0f + c.relativeHeading) +
                        R"(, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]})";
  load(R"({"objects": [)" + cone("FieldOfView2", {0, 1, 0}, 20, 90, 0.5f, 4) + R"(,
    {"name": "Target", "layer": "Bot", "position": )" + vec(target) +
       R"(, "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3}]})" + wall + "]}");
  FieldOfView2& view = component<FieldOfView2>("Cone");
  advance(0.15);
  EXPECT_TRUE(view.visibleTargets.empty()) << "the first scan comes 0.2 s after the start";
  advance(0.1);
  // Asserted before the list is indexed below, since a missed target leaves it empty.
  ASSERT_EQ(view.visibleTargets.size(), c.seen ? 1u : 0u);
  if (c.seen) EXPECT_EQ(view.visibleTargets[0], &object("Target").transform());
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewConeSight,
                         ::testing::Values(SightCase{0, false, true}, SightCase{44, false, true},
                                           SightCase{-44, false, true}, SightCase{45, false, false},
                                           SightCase{46, false, false}, SightCase{0, true, false}));

// The player's cone in the seeker role, on a real seeker character, facing two hider
// bots ahead and one behind.
std::string seekerPlayerScene() {
  // From the lamp, Left is about 12 degrees off and Right about 14, both within 45 degrees and 8
  // m. Behind is 5.2 m away, also within the radius, so the angle alone keeps it out.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]}]},
    {"name": "Manager", "components": [{"type": "HiderBotManager", "Hiders": ["Bots/Left", "Bots/Right", "Bots/Behind"],
      "CountText": "Canvas/Count", "noOfHidersToWin": 5}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"template": "PlayerSeeker", "name": "Seeker", "children": [
      {"name": "Lamp", "position": [0, 1.1, 0.2], "components": [
        {"type": "FieldOfView", "viewRadius": 8, "viewAngle": 90, "targetMask": ["Bot"], "obstacleMask": ["Default"]}]}]},
    {"name": "Bots", "children": [
      {"template": "HiderBot", "name": "Left", "position": [-1, 0, 5]},
      {"template": "HiderBot", "name": "Right", "position": [1.5, 0, 6]},
      {"template": "HiderBot", "name": "Behind", "position": [0, 0, -5]}]}]})";
}

TEST_F(BotsTest, PlayerConeCatchesEveryBotInSightOnceAndLetsGoOfTheAxes) {
  load(seekerPlayerScene());
  engine.frame(kFrame);
  log::Capture log;
  engine.input().setAxis("Vertical", 1.0f);
  engine.input().setAxis("sprint", 1.0f);
  advance(0.25);
  EXPECT_TRUE(component<HiderAI>("Bots/Left").isCaptured);
  EXPECT_TRUE(component<HiderAI>("Bots/Right").isCaptured);
  EXPECT_FALSE(component<HiderAI>("Bots/Behind").isCaptured);
  // Read at about 0.25 s, soon after the first scan, while the list still holds the bots that scan
  // caught.
  EXPECT_EQ(component<FieldOfView>("Seeker/Lamp").visibleTargets.size(), 2u);
  EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
  EXPECT_EQ(engine.input().axis("sprint"), 0.0f);
  EXPECT_TRUE(component<vThirdPersonInput>("Seeker").Victory);

  advance(1.0);
  EXPECT_EQ(log.count("Captured"), 2u) << "a caught bot is reported once";
  EXPECT_EQ(HiderBotManager::Instance->foundCount(), 2);
  EXPECT_EQ(text("Canvas/Count"), "2 / 5");
  // Scans went on for another second with both bots still ahead, so an empty list means that
  // caught bots no longer count as targets.
  EXPECT_TRUE(component<FieldOfView>("Seeker/Lamp").visibleTargets.empty());
}

// Switching the object on starts the wait afresh: after a full second switched off, the catch
// still comes between 0.15 and 0.25 s.
TEST_F(BotsTest, ConeSensesOnlyWhileItsObjectIsActive) {
  load(seekerPlayerScene());
  object("Seeker/Lamp").setActive(false);
  advance(1.0);
  EXPECT_FALSE(component<HiderAI>("Bots/Left").isCaptured);
  object("Seeker/Lamp").setActive(true);
  advance(0.15);
  EXPECT_FALSE(component<HiderAI>("Bots/Left").isCaptured);
  advance(0.1);
  EXPECT_TRUE(component<HiderAI>("Bots/Left").isCaptured);
}

}  // namespace
}  // namespace lamplight::testing
