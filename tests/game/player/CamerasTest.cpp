/*
 * Checks the camera and pointer components by loading small JSON scenes into an engine, feeding
 * them axes, drags and wheel turns, and reading back transforms, field of view and culling mask
 * after whole frames. The fixture owns the engine and registers the component types before a scene
 * can name them. Tests then keep one order: load, set input, run frames, compare. Input that has
 * to arrive inside a frame comes from handlers hooked to the input phase; these stay hooked for
 * later frames, so where a repeat would matter they remember what they have sent.
 */
#include "game/player/CHangeMask.h"
#include "game/player/CamRotator.h"
#include "game/player/CameraController.h"
#include "game/player/CameraTarget.h"
#include "game/player/CameraZoom.h"
#include "game/player/DroneMove.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerPointer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60;

class Cameras : public ::testing::Test {
 protected:
  Cameras() {
    registerRenderComponents();
    registerUiComponents();
    registerPlayerComponents();
  }
  // gtest's ASSERT macros return from the enclosing function, which must be void for that. The
  // loader's own error text goes into the failure message.
  void load(const std::string& json) {
    auto result = engine.service<SceneManager>().loadSceneText(json);
    ASSERT_TRUE(result.ok()) << result.error;
  }
  // Rounds to a whole number of frames because kFrame is not exact in binary: 0.5 seconds has to
  // give 30 frames, not 29 from a quotient just below 30.
  void advance(double seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) engine.frame(kFrame);
  }
  // This and component() dereference what the lookup returns, so the path must name a loaded
  // object that carries the component. Children are reached with slashes, as in
  // Canvas/MapImg/Arrow.
  Object& object(const std::string& path) { return *engine.find(path); }
  template <class T>
  T& component(const std::string& path) {
    return *object(path).getComponent<T>();
  }
  float yaw(const std::string& path) { return object(path).transform().eulerAngles().y; }

  Engine engine;
};

// Maps a difference of angles into -180..180, so that angles a full turn apart compare as equal:
// 360 becomes 0 and 359 becomes -1.
float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(Cameras, TheRotatorTurnsWithTheLookAxisAndStandsStillWhilePaused) {
  load(R"({"objects": [{"name": "Rig", "rotation": [10, 0, 0], "components": [{"type": "CamRotator", "m_TurnSpeed": 2}]}]})");
  CamRotator& rotator = component<CamRotator>("Rig");
  // An axis of 1.5 at turn speed 2 adds 3 degrees a frame, so the twenty frames below reach 60.
  // The length of the frame does not enter into it.
  engine.input().setAxis("Mouse X", 1.5f);
  for (int step = 0; step < 20; ++step) {
    engine.frame(0.02);
    EXPECT_NEAR(wrapped(yaw("Rig") - rotator.m_LookAngle), 0.0f, 1e-3f) << "without smoothing, at step " << step;
  }
  EXPECT_NEAR(rotator.m_LookAngle, 20 * 3.0f, 1e-3f);
  EXPECT_NEAR(object("Rig").transform().eulerAngles().x, 10.0f, 1e-3f) << "its pitch stays";

  engine.clock().setTimeScale(0.0f);
  const float heldAt = yaw("Rig");
  // The axis is still at 1.5, so only the zero time scale can be holding the rig. The direct call
  // checks the handler by itself, and the half second after it checks the running frames.
  rotator.HandleRotationMovement();
  advance(0.5);
  EXPECT_EQ(yaw("Rig"), heldAt);
  EXPECT_NEAR(rotator.m_LookAngle, 60.0f, 1e-3f);
}

TEST_F(Cameras, ASmoothedRotatorComesRoundGradually) {
  load(R"({"objects": [{"name": "Rig", "components": [{"type": "CamRotator", "m_TurnSpeed": 90, "m_TurnSmoothing": 5}]}]})");
  engine.input().setAxis("Mouse X", 1.0f);
  engine.frame(0.02);
  // One frame at full axis has asked for a 90 degree turn. With the axis back at rest, later
  // movement is only the smoothing catching up.
  engine.input().setAxis("Mouse X", 0.0f);
  const float first = yaw("Rig");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 10.0f);
  advance(3.0);
  // Each step draws it back toward the pivot yaw before on toward the look angle,
  // so it settles between them, nearer the look angle.
  EXPECT_GT(yaw("Rig"), 45.0f);
  EXPECT_LT(yaw("Rig"), 90.0f);
}

// A camera 10 back and 5 up from a target at the origin.
constexpr const char* kOrbitScene = R"({"objects": [
  {"name": "Target", "position": [0, 0, 0]},
  {"name": "Cam", "position": [0, 5, -10], "components": [{"type": "Camera"},
    {"type": "CameraController", "targetObject": "Target", "cameraFollowSmoothness": 0.5, "rotationSpeed": 9,
     "followTargetPosition": FOLLOW}]}]})";

std::string orbitScene(bool follow) {
  // The scene text is not valid JSON until the six letters of FOLLOW are replaced. The search is
  // case-sensitive, so the key followTargetPosition is not mistaken for the placeholder.
  std::string scene = kOrbitScene;
  scene.replace(scene.find("FOLLOW"), 6, follow ? "true" : "false");
  return scene;
}

TEST_F(Cameras, TheControllerFollowsItsTargetAndADragSwingsItsOffset) {
  load(orbitScene(true));
  engine.frame(kFrame);
  CameraController& controller = component<CameraController>("Cam");
  EXPECT_NEAR(glm::distance(controller.cameraOffset(), glm::vec3(0, 5, -10)), 0.0f, 1e-5f);

  object("Target").transform().setPosition({4, 0, 0});
  // With a smoothness of 0.5 one frame closes about half the gap, taking the camera from x = 0 to
  // about 2 on its way to 4. Thirty more frames shrink the rest far below the 0.001 allowed.
  engine.frame(kFrame);
  EXPECT_NEAR(object("Cam").transform().position().x, 2.0f, 0.3f) << "half way there in one frame";
  advance(0.5);
  EXPECT_NEAR(glm::distance(object("Cam").transform().position(), glm::vec3(4, 5, -10)), 0.0f, 1e-3f);

  // A 100-pixel drag to the right with the pointer held: 10 units of axis, 90 degrees.
  // The press itself, wherever it lands, swings nothing.
  int frame = 0;
  // The handler runs in every later frame, so the counter makes frame 0 the press and frame 1 the
  // move. It holds the counter by reference, so frames may run only while that local is in scope.
  engine.onPhase(Phase::Input, 100, [&] {
    if (frame == 0) engine.input().pressPointer({600, 400});
    if (frame == 1) engine.input().movePointer({700, 400});
    ++frame;
  });
  engine.frame(kFrame);
  EXPECT_NEAR(glm::distance(controller.cameraOffset(), glm::vec3(0, 5, -10)), 0.0f, 1e-4f);
  engine.frame(kFrame);
  // Turning (0, 5, -10) by 90 degrees about the vertical gives (-10, 5, 0): the height and the
  // distance stay, only the heading changes.
  EXPECT_NEAR(glm::distance(controller.cameraOffset(), glm::vec3(-10, 5, 0)), 0.0f, 1e-3f);
  // The direction is taken from where the camera is now, since it is still easing toward its new
  // offset. A dot product above 0.9999 means within about 0.8 degrees.
  const glm::vec3 toTarget = glm::normalize(glm::vec3(4, 0, 0) - object("Cam").transform().position());
  EXPECT_GT(glm::dot(object("Cam").transform().forward(), toTarget), 0.9999f) << "turned to the target";
}

TEST_F(Cameras, WithoutFollowingADragOnlyTurnsTheCamera) {
  load(orbitScene(false));
  engine.frame(kFrame);
  engine.onPhase(Phase::Input, 100, [&] {
    engine.input().pressPointer({100, 100});
    engine.input().movePointer({130, 160});
  });
  advance(0.5);
  // Compared exactly, with no tolerance: without following, the position must not be touched at
  // all, even by rounding.
  EXPECT_EQ(object("Cam").transform().position(), glm::vec3(0, 5, -10));
  const glm::vec3 toTarget = glm::normalize(-object("Cam").transform().position());
  EXPECT_GT(glm::dot(object("Cam").transform().forward(), toTarget), 0.9999f);
}

TEST_F(Cameras, AMissingTargetIsReportedOnce) {
  load(R"({"objects": [{"name": "Cam", "components": [{"type": "CameraController"}]}]})");
  log::Capture log;
  // Twelve frames run without a target, so a report made once per frame would be counted twelve
  // times.
  advance(0.2);
  EXPECT_EQ(log.count("Target Object is not assigned. Please assign a target object in the inspector."), 1u);
}

TEST_F(Cameras, TheZoomFollowsTheWheelWithinItsLimits) {
  load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 40},
       {"type": "CameraZoom", "zoomMin": 20, "zoomMax": 60, "sensitivity": 10}]}]})");
  Camera& camera = component<Camera>("Cam");
  struct Turn {
    float wheel;
    float fieldOfView;
  };
  // Each row starts from the field of view the row before left, so their order matters. A wheel
  // step takes off 10 degrees: 40 goes to 30, then to 20, where a turn of 50 is held at zoomMin.
  // Two steps back give 40, and -1000 stops at zoomMax.
  const Turn turns[] = {{1.0f, 30.0f}, {1.0f, 20.0f}, {50.0f, 20.0f}, {-2.0f, 40.0f}, {-1000.0f, 60.0f}, {0.0f, 60.0f}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.wheel);
    // A new handler is added per row and the earlier ones still run, so the done flag lets each
    // scroll once. The wheel value is copied in because the handler outlives the row's loop
    // variable.
    engine.onPhase(Phase::Input, 100, [&, wheel = turn.wheel, done = false]() mutable {
      if (!done) engine.input().addScroll(wheel);
      done = true;
    });
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, turn.fieldOfView);
  }
  engine.frame(kFrame);
  EXPECT_EQ(engine.input().axis("Mouse ScrollWheel"), 0.0f) << "a wheel at rest";
}

TEST_F(Cameras, TheMaskAndTheLookAtAreSetAsTheSceneAsks) {
  load(R"({"objects": [{"name": "MapCam", "components": [{"type": "Camera"}, {"type": "CHangeMask", "Cam": "MapCam"}]},
       {"name": "Spot", "position": [3, 0, 4]},
       {"name": "Eye", "components": [{"type": "CameraTarget", "m_TargetOffset": "Spot"}]}]})");
  engine.frame(kFrame);
  const LayerMask mask = component<Camera>("MapCam").cullingMask;
  // Bits 0, 15, 16 and 17 add up to 1 + 32768 + 65536 + 131072 = 229377. The exact value rules out
  // any further layer.
  EXPECT_EQ(mask.bits, 229377u);
  for (int layer : {0, 15, 16, 17}) EXPECT_TRUE(mask.contains(layer)) << layer;
  EXPECT_FALSE(mask.contains(8));
  // From the origin to (3, 0, 4) is 5 units, so the unit direction is (0.6, 0, 0.8). Moving the
  // spot behind the eye afterwards shows that the aim is renewed and not set just once.
  EXPECT_GT(glm::dot(object("Eye").transform().forward(), glm::vec3(0.6f, 0, 0.8f)), 0.9999f);
  object("Spot").transform().setPosition({0, 0, -5});
  engine.frame(kFrame);
  EXPECT_GT(glm::dot(object("Eye").transform().forward(), glm::vec3(0, 0, -1)), 0.9999f);
}

TEST_F(Cameras, TheDroneFliesLevelAlongTheTopOfItsPicture) {
  // Looking straight down, turned to face +x: the picture's top is +x, its right -z.
  load(R"({"objects": [{"name": "Drone", "position": [0, 65, 0], "rotation": [90, 90, 0],
       "components": [{"type": "DroneMove"}]}]})");
  Transform& drone = object("Drone").transform();
  advance(1.0);
  EXPECT_EQ(drone.position(), glm::vec3(0, 65, 0)) << "both axes at rest";

  engine.input().setAxis("DroneVertical", 1.0f);
  advance(1.0);
  EXPECT_NEAR(glm::distance(drone.position(), glm::vec3(3, 65, 0)), 0.0f, 1e-3f) << "3 units a second";
  engine.input().setAxis("DroneVertical", 0.0f);
  engine.input().setAxis("DroneHorizontal", 1.0f);
  advance(1.0);
  // Only z changes this time: x keeps the 3 units flown before, and the height stays at 65
  // although the drone's own forward points at the ground.
  EXPECT_NEAR(glm::distance(drone.position(), glm::vec3(3, 65, -3)), 0.0f, 1e-3f);
}

TEST_F(Cameras, ThePointerTurnsTowardItsTargetOnTheMap) {
  // The map camera looks straight down at the origin; its picture fills a map image
  // in the top-right corner with the arrow at its centre. The picture's top is +z.
  load(R"({"objects": [
    {"name": "MapCam", "position": [0, 40, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 46, "targetTextureSize": [256, 256]}]},
    {"name": "Player", "position": [0, 0, 0]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "MapImg", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
         "pivot": [1, 1], "sizeDelta": [200, 200], "anchoredPosition": [-40, -40]}], "children": [
        {"name": "Arrow", "rotation": [0, 0, 33], "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
          {"type": "PlayerPointer", "Target": "Player", "Cam": "MapCam"}]}]}]}]})");
  Transform& player = object("Player").transform();
  Transform& arrow = object("Canvas/MapImg/Arrow").transform();
  // The target lies under the arrow, so there is no direction to turn to. The tilt of 33 from the
  // scene matches none of the cases below, which makes an untouched arrow easy to tell.
  engine.frame(kFrame);
  EXPECT_NEAR(arrow.localEulerAngles().z, 33.0f, 1e-3f) << "a target on the arrow leaves it be";

  struct Case {
    const char* name;
    glm::vec3 at;
    float turn;
  };
  // Turns are measured from straight up, with positive values to the left. Player positions are on
  // the ground plane, so +z is up on the map and +x is right.
  const Case cases[] = {{"above", {0, 0, 8}, 0.0f},
                        {"right", {8, 0, 0}, -90.0f},
                        {"left", {-8, 0, 0}, 90.0f},
                        {"below", {0, 0, -8}, -180.0f},
                        {"up and right", {5, 0, 5}, -45.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.setPosition(c.at);
    engine.frame(kFrame);
    // The angle may be reported as 270 where -90 is expected; the difference of 360 wraps to 0.
    // The same holds for 180 against -180.
    EXPECT_NEAR(std::abs(wrapped(arrow.localEulerAngles().z - c.turn)), 0.0f, 0.05f);
  }
}

TEST(PlayerPointerTurn, StraightLinesGiveTheFourQuarters) {
  EXPECT_FLOAT_EQ(PlayerPointer::turnToward({0, 3}), 0.0f);
  EXPECT_FLOAT_EQ(PlayerPointer::turnToward({2, 0}), -90.0f);
  EXPECT_FLOAT_EQ(PlayerPointer::turnToward({-2, 0}), 90.0f);
  // Straight down could be either half turn; with x at zero the negative one is given.
  EXPECT_NEAR(PlayerPointer::turnToward({0, -1}), -180.0f, 1e-4f);
  // Almost straight up, with rounding past 1 in the dot product.
  EXPECT_FALSE(std::isnan(PlayerPointer::turnToward({1e-20f, 1.0f})));
}

}  // namespace
}  // namespace lamplight
