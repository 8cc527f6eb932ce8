/*
 * Loads one JSON scene of mixed layers, cameras and switched-off parts, and checks what the
 * renderer gathers from it as data, without reading a pixel. The first test collects a frame,
 * resolves each camera's draw items back to object names, then edits the scene and collects again
 * to see the edits arrive. The others cover the main camera lookup, the life of a camera's render
 * texture and the clamping of quality levels. Each test builds its own RenderScene, so none edits
 * another's objects.
 */
#include "SceneFixture.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RuntimeMesh.h"

#include <gtest/gtest.h>

#include <set>

namespace lamplight {
namespace {

// Of the five mesh renderers, Hidden is disabled and Asleep sits on an inactive object, which
// leaves three to draw. Of the four cameras, Off is disabled but has the lowest depth, so it would
// come first if it slipped in. The enabled ones stand here as 5, unset, -2, so file order cannot
// pass for depth order.
constexpr const char* kLayeredScene = R"({"objects": [
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#6a8f4e"}]},
    {"name": "Hero", "layer": "Player", "components": [{"type": "MeshRenderer", "mesh": "Capsule"}]},
    {"name": "Marker", "layer": "Minimap", "components": [{"type": "MeshRenderer", "mesh": "Cone"}]},
    {"name": "Hidden", "components": [{"type": "MeshRenderer", "enabled": false}]},
    {"name": "Asleep", "active": false, "components": [{"type": "MeshRenderer"}]},
    {"name": "Overlay", "components": [{"type": "Camera", "depth": 5, "clearFlags": "Depth",
                                        "cullingMask": ["Player"]}]},
    {"name": "Main", "tag": "MainCamera",
     "components": [{"type": "Camera", "cullingMask": ["Default", "Player"]}]},
    {"name": "Map", "components": [{"type": "Camera", "depth": -2, "cullingMask": ["Minimap", "Default"],
                                    "targetTextureSize": [128, 128], "clearFlags": "SolidColor"}]},
    {"name": "Off", "components": [{"type": "Camera", "enabled": false, "depth": -10}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight", "intensity": 1.2}]}]})";

// Items carry no names; each root stands at its own x, which tells them apart.
void spreadRoots(Engine& engine) {
  float x = 0.0f;
  // x grows before it is used, giving 3, 6, 9 and so on, whole numbers a float holds exactly, so
  // they can be compared with == later. Inactive roots get a place too, which Asleep needs once it
  // is switched on.
  for (auto& root : engine.roots()) root->transform().setPosition({x += 3.0f, 0.0f, 0.0f});
}

// Matches the translation column of an item's model matrix against each root's x. Call spreadRoots
// before collecting the frame: this scene sets no positions, so without it one item would match
// several roots. The set drops order and duplicates, so an item listed twice would not show here.
std::set<std::string> namesSeenBy(Engine& engine, const RenderFrame& frame, const CameraView& camera) {
  std::set<std::string> names;
  for (const DrawItem* item : itemsSeenBy(frame, camera))
    for (auto& root : engine.roots())
      if (root->transform().position().x == item->model[3].x) names.insert(root->name());
  return names;
}

TEST(RenderFrame, CamerasDrawByDepthAndSeeOnlyTheirLayers) {
  test::RenderScene scene;
  scene.load(kLayeredScene);
  spreadRoots(scene.engine());

  RenderFrame frame = scene.renderer().collectFrame();
  ASSERT_EQ(frame.cameras.size(), 3u);  // the disabled camera draws nothing
  EXPECT_EQ(frame.cameras[0].depth, -2.0f);
  EXPECT_TRUE(frame.cameras[0].target);  // the map draws into its texture
  EXPECT_EQ(scene.renderer().renderTextureSize(frame.cameras[0].target), glm::ivec2(128, 128));
  EXPECT_EQ(frame.cameras[1].depth, 0.0f);
  EXPECT_FALSE(frame.cameras[1].target);
  EXPECT_EQ(frame.cameras[2].clear, CameraClearFlags::Depth);

  // The frame holds one item list for all cameras; the masks only decide which of these items each
  // camera picks.
  EXPECT_EQ(frame.items.size(), 3u);  // neither the disabled renderer nor the inactive object
  EXPECT_EQ(namesSeenBy(scene.engine(), frame, frame.cameras[0]), (std::set<std::string>{"Ground", "Marker"}));
  EXPECT_EQ(namesSeenBy(scene.engine(), frame, frame.cameras[1]), (std::set<std::string>{"Ground", "Hero"}));
  EXPECT_EQ(namesSeenBy(scene.engine(), frame, frame.cameras[2]), (std::set<std::string>{"Hero"}));

  ASSERT_TRUE(frame.light);
  EXPECT_FLOAT_EQ(frame.light->intensity, 1.2f);
  // The expected direction is read from the Sun's own transform. The distance compares length as
  // well as heading, so a direction of another length would fail too.
  const glm::vec3 forward = scene.engine().find("Sun")->transform().forward();
  EXPECT_NEAR(glm::distance(frame.light->direction, forward), 0.0f, 1e-5f);

  // Switching a camera's mask or a renderer off shows in the next frame.
  scene.engine().find("Main")->getComponent<Camera>()->cullingMask = LayerMask::named({"Player"});
  scene.engine().find("Hero")->getComponent<MeshRenderer>()->setEnabled(false);
  for (auto& root : scene.engine().roots())
    if (root->name() == "Asleep") root->setActive(true);
  // No engine frame runs between the edits and this call, so collectFrame has to read the current
  // state. The depths are unchanged, so index 0 is still Map and 1 still Main. Main now sees only
  // Player, where Hero is off; Asleep names no layer and appears to Map through Default.
  frame = scene.renderer().collectFrame();
  EXPECT_EQ(namesSeenBy(scene.engine(), frame, frame.cameras[1]), (std::set<std::string>{}));
  EXPECT_EQ(namesSeenBy(scene.engine(), frame, frame.cameras[0]), (std::set<std::string>{"Ground", "Marker", "Asleep"}));
}

TEST(RenderFrame, MainCameraFollowsEnabledTaggedCameras) {
  test::RenderScene scene;
  scene.load(kLayeredScene);
  Object& main = *scene.engine().find("Main");
  EXPECT_EQ(Camera::main(), main.getComponent<Camera>());
  main.getComponent<Camera>()->setEnabled(false);
  // Overlay and Map are still enabled here, but they lack the tag, so neither steps in.
  EXPECT_EQ(Camera::main(), nullptr);
  // Switched on again first, so that the final null comes from the destruction and not from the
  // earlier disabling.
  main.getComponent<Camera>()->setEnabled(true);
  scene.engine().destroy(main);
  scene.engine().frame(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderFrame, RenderTextureFollowsTheCameraSize) {
  test::RenderScene scene;
  scene.load(kLayeredScene);
  Camera& map = *scene.engine().find("Map")->getComponent<Camera>();
  const RenderTextureId texture = map.renderTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(map.renderTexture(), texture);  // the same texture every time
  map.targetTextureSize = {64, 32};
  // The id survives a resize, so whoever holds it can keep it. The new size is checked only after
  // this call.
  EXPECT_EQ(map.renderTexture(), texture);
  EXPECT_EQ(scene.renderer().renderTextureSize(texture), glm::ivec2(64, 32));
  map.targetTextureSize = {0, 0};  // back to the window: the texture goes
  EXPECT_FALSE(map.renderTexture());
  EXPECT_EQ(scene.renderer().renderTextureSize(texture), glm::ivec2(0));
  map.targetTextureSize = {16, 16};
  const RenderTextureId again = map.renderTexture();
  // The id was copied out beforehand because map must not be used once its object is gone. The
  // size is read after a frame has run, by which time the texture must have gone with its camera.
  scene.engine().destroy(map.object());
  scene.engine().frame(1.0 / 60);
  EXPECT_EQ(scene.renderer().renderTextureSize(again), glm::ivec2(0));
}

TEST(RenderFrame, QualityLevelsClampAndCarryTheirSettings) {
  test::RenderScene scene;
  Renderer& renderer = scene.renderer();
  // Requests outside 0 to 5 land on the nearest end: -3 gives 0 and 99 gives 5. One renderer runs
  // through all rows, so each call must also replace the settings left by the row before.
  const struct {
    int asked, level;
    bool shadows;
    int msaa;
  } cases[] = {{-3, 0, false, 0}, {0, 0, false, 0}, {1, 1, true, 0}, {4, 4, true, 0}, {5, 5, true, 4}, {99, 5, true, 4}};
  for (const auto& c : cases) {
    renderer.setQualityLevel(c.asked);
    EXPECT_EQ(renderer.qualityLevel(), c.level) << c.asked;
    EXPECT_EQ(renderer.quality().shadows, c.shadows) << c.asked;
    EXPECT_EQ(renderer.quality().msaaSamples, c.msaa) << c.asked;
  }
}

}  // namespace
}  // namespace lamplight
