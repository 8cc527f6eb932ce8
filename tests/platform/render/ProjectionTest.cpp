#include "SceneFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/detail/Projection.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace lamplight {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ProjectionCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 eulerDegrees;
  float fieldOfView;
  ViewportRect viewport;
  glm::ivec2 destination;
};

TEST(Projection, WorldToScreenAndBackRoundTrips) {
  const ProjectionCase cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, 60, {}, {1280, 720}},
      {"follow camera looking down", {3, 12, -9}, {50, 30, 0}, 45, {}, {1280, 720}},
      {"minimap corner, top-down", {0, 40, 0}, {90, 0, 0}, 30, {0.75f, 0.0f, 0.25f, 0.3f}, {1280, 720}},
      {"rolled, square texture", {-5, 2, 7}, {-10, 200, 25}, 80, {}, {256, 256}},
  };
  const glm::vec3 points[] = {{0, 0, 10}, {2, -1, 6}, {-4, 3, 20}, {0.5f, 0.5f, 1}};
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CameraView camera;
    camera.position = c.position;
    camera.rotation = quatFromEuler(c.eulerDegrees);
    camera.fieldOfView = c.fieldOfView;
    camera.viewport = c.viewport;
    for (const glm::vec3& local : points) {
      // Points placed in front of the camera, whatever its pose.
      const glm::vec3 world = camera.position + camera.rotation * local;
      const glm::vec3 screen = worldToScreen(camera, c.destination, world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      expectNear(screenToWorld(camera, c.destination, screen), world, 2e-3f);
    }
  }
}

TEST(Projection, KnownPixelsFollowTheEngineFrame) {
  CameraView camera;  // at the origin, looking along +z with +y up
  camera.fieldOfView = 90.0f;
  const glm::ivec2 size{200, 100};
  // Centre of the screen.
  expectNear(worldToScreen(camera, size, {0, 0, 5}), {100, 50, 5}, 1e-3f);
  // With a 90 degree vertical view, y = z reaches the top edge; screen y points down.
  expectNear(worldToScreen(camera, size, {0, 5, 5}), {100, 0, 5}, 1e-3f);
  // +x is to the right, and the horizontal reach is the aspect ratio times as wide.
  expectNear(worldToScreen(camera, size, {10, 0, 5}), {200, 50, 5}, 1e-3f);
  // Behind the camera the distance is negative.
  EXPECT_LT(worldToScreen(camera, size, {0, 0, -3}).z, 0.0f);
  // A viewport in the right half keeps its own centre.
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  expectNear(worldToScreen(camera, size, {0, 0, 5}), {150, 50, 5}, 1e-3f);
}

TEST(Projection, CameraComponentUsesItsPoseAndDestination) {
  test::RenderScene scene;
  scene.load(R"({"objects": [
      {"name": "Main", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Map", "position": [0, 30, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "targetTextureSize": [256, 128], "depth": -1}]}]})");
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "Main");

  // The point the main camera looks at is the window's centre.
  const glm::vec3 ahead = main->transform().position() + main->transform().forward() * 8.0f;
  expectNear(main->worldToScreenPoint(ahead), {640, 360, 8}, 1e-2f);
  const ScreenRay ray = main->screenPointToRay({640, 360});
  expectNear(ray.direction, main->transform().forward(), 1e-4f);
  expectNear(ray.origin, main->transform().position() + main->transform().forward() * 0.3f, 1e-4f);

  // A point on the ground under the pointer, as the drone controller asks for it.
  const glm::vec3 ground = main->screenToWorldPoint({640, 360, 10.0f * std::sqrt(2.0f)});
  expectNear(ground, {0, 0, 0}, 1e-3f);

  // The map camera measures its own texture.
  Camera* map = scene.engine().find("Map")->getComponent<Camera>();
  expectNear(map->worldToScreenPoint({0, 0, 0}), {128, 64, 30}, 1e-2f);
  EXPECT_EQ(map->destinationSize(), glm::ivec2(256, 128));
}

}  // namespace
}  // namespace lamplight
