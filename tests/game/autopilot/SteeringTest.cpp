#include "game/autopilot/Steering.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

// The stick a person would push to walk a world direction, for a camera turned to a
// heading and looking down: the camera's pitch never tilts the answer.
TEST(Steering, StickAndTurnFollowTheCameraNotTheWorld) {
  struct Case {
    float cameraHeading;
    glm::vec3 direction;
    glm::vec2 stick;
    float yawError;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 1}, {0, 1}, 0.0f},        // ahead
      {0.0f, {1, 0, 0}, {1, 0}, 90.0f},       // to the right
      {90.0f, {1, 0, 0}, {0, 1}, 0.0f},       // camera looking along +x
      {90.0f, {0, 0, 1}, {-1, 0}, -90.0f},    // +z is then on its left
      {180.0f, {0, 0, 2}, {0, -1}, 180.0f},   // behind, any length
      {45.0f, {0, 0, 1}, {-0.7071f, 0.7071f}, -45.0f},
  };
  Engine engine;
  Object& camera = engine.createObject("Camera");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.cameraHeading << " toward " << c.direction.x << ","
                                    << c.direction.z);
    camera.transform().setEulerAngles({25.0f, c.cameraHeading, 0.0f});
    const glm::vec2 stick = steering::stickFor(c.direction, camera.transform());
    EXPECT_NEAR(stick.x, c.stick.x, 1e-3f);
    EXPECT_NEAR(stick.y, c.stick.y, 1e-3f);
    EXPECT_NEAR(std::abs(steering::yawError(c.direction, camera.transform())), std::abs(c.yawError), 1e-2f);
    if (std::abs(c.yawError) < 179.0f) {
      EXPECT_NEAR(steering::yawError(c.direction, camera.transform()), c.yawError, 1e-2f);
    }
  }
  EXPECT_EQ(steering::stickFor({0, 3, 0}, camera.transform()), glm::vec2(0.0f));
}

}  // namespace
}  // namespace lamplight
