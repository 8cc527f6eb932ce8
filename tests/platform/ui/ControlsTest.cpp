#include "UiFixture.h"
#include "platform/ui/DesktopKeys.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookPad.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::Box;

class Controls : public ::testing::Test {
 protected:
  Engine engine;
  test::UiScene scene{engine};
  test::Finger finger{engine};
  Input& input = engine.input();

  void frame() { engine.frame(test::kFrame); }
};

TEST_F(Controls, JoystickFollowsTheFingerWithinItsRadiusAndCentresOnRelease) {
  // A 200x200 stick in the lower left, its centre at window (150, 570).
  Object& stick = scene.image("Stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 150}});
  Object& knobObject = scene.image("Knob", {.size = {80, 80}, .position = {3, 4}}, &stick);  // rests a little off
  auto& joystick = stick.addComponent<Joystick>();
  joystick.radius = 100.0f;
  joystick.knob = knobObject.getComponent<RectTransform>();

  finger.down({200, 570});  // half way to the right
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
  EXPECT_EQ(joystick.knob->anchoredPosition, glm::vec2(53, 4));

  finger.move({150, 270});  // far above the stick: held to the radius, still its finger
  frame();
  EXPECT_NEAR(input.axis("Horizontal"), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
  EXPECT_EQ(joystick.knob->anchoredPosition, glm::vec2(3, 104));

  finger.move({150 - 60, 570 + 80});  // down and left, beyond the radius
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.6f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.8f);
  EXPECT_FLOAT_EQ(joystick.value().x, -0.6f);

  finger.up({90, 650});
  frame();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
  EXPECT_EQ(joystick.knob->anchoredPosition, glm::vec2(3, 4));

  // Between drags the stick writes nothing, so others may set the axes.
  input.setAxis("Vertical", 0.3f);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.3f);

  // Hidden mid-drag (the match takes control away): back to 0 at once.
  finger.down({240, 570});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.9f);
  stick.setActive(false);
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  finger.move({200, 570});
  frame();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
}

TEST_F(Controls, DroneJoystickWritesItsOwnAxesAndDefaultsItsRadiusToTheRectangle) {
  Object& stick = scene.image("DroneStick", {.size = {300, 200}});  // centred at (640, 360)
  auto& joystick = stick.addComponent<Joystick>();
  joystick.horizontalAxis = "DroneHorizontal";
  joystick.verticalAxis = "DroneVertical";
  finger.down({640, 310});  // 50 up of a 100 radius
  frame();
  EXPECT_FLOAT_EQ(input.axis("DroneVertical"), 0.5f);
  EXPECT_EQ(input.axis("DroneHorizontal"), 0.0f);
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST_F(Controls, HoldButtonsWriteOneWhileHeld) {
  auto& sprint = scene.image("Sprint", {.size = {100, 100}, .position = {-200, 0}}).addComponent<HoldButton>();
  auto& crouch = scene.image("Crouch", {.size = {100, 100}, .position = {200, 0}}).addComponent<HoldButton>();
  crouch.axis = "crouch";
  finger.down({440, 360});
  frame();
  EXPECT_EQ(input.axis("sprint"), 1.0f);
  finger.move({1000, 100});  // wandering off does not let go
  frame();
  frame();
  EXPECT_EQ(input.axis("sprint"), 1.0f);
  EXPECT_EQ(input.axis("crouch"), 0.0f);
  finger.up({1000, 100});
  frame();
  EXPECT_EQ(input.axis("sprint"), 0.0f);

  finger.down({840, 360});
  frame();
  EXPECT_EQ(input.axis("crouch"), 1.0f);
  crouch.object().setActive(false);  // hidden while held
  EXPECT_EQ(input.axis("crouch"), 0.0f);
  EXPECT_FALSE(sprint.held());
}

TEST_F(Controls, LookPadWritesDragDeltasInCanvasUnits) {
  engine.service<Renderer>().setScreenSize({2560, 1440});  // two pixels a canvas unit
  auto& pad = scene.image("Pad", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).addComponent<LookPad>();
  pad.sensitivity = 0.5f;
  finger.down({2000, 700});
  frame();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);  // the landing is no look
  finger.move({2040, 680});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 10.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 5.0f);  // up is positive
  frame();  // resting finger
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(input.axis("Mouse Y"), 0.0f);
  finger.move({2030, 680});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), -2.5f);
  finger.up({2030, 680});
  frame();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  // A press outside the pad (the left half) looks nowhere.
  finger.down({100, 700});
  frame();
  finger.move({300, 700});
  frame();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(Controls, EachControlBelongsToTheFingerThatPressedIt) {
  // A phone's layout: stick lower left, sprint lower right, look pad over the right half.
  auto& pad = scene.image("Pad", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).addComponent<LookPad>();
  pad.sensitivity = 1.0f;
  auto& stick = scene.image("Stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 150}}).addComponent<Joystick>();
  stick.radius = 100.0f;
  scene.image("Sprint", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {120, 120}, {-100, 100}}).addComponent<HoldButton>();
  test::Finger left{engine, 7}, right{engine, 8}, thumb{engine, 9}, stray{engine, 10};

  left.down({150, 470});  // stick pushed fully up
  right.down({900, 300});
  thumb.down({1180, 620});  // sprint
  frame();
  right.move({930, 290});
  left.move({150, 475});  // the stick's own finger slides a little
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.95f);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 30.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 10.0f);
  EXPECT_EQ(input.axis("sprint"), 1.0f);

  // A second finger on the held stick takes nothing from the first.
  stray.down({240, 570});
  frame();
  stray.move({50, 570});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.95f);

  // Lifting one finger lets go of its own control only.
  right.up({930, 290});
  stray.up({50, 570});
  frame();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.95f);
  EXPECT_EQ(input.axis("sprint"), 1.0f);
  // Going to the background lifts every finger, as their lifts may never come.
  engine.onPhase(Phase::Input, 5, [this, once = true]() mutable {
    if (once) input.releaseAll();
    once = false;
  });
  frame();
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
  EXPECT_EQ(input.axis("sprint"), 0.0f);
  frame();
  EXPECT_TRUE(input.touches().empty());
}

TEST(Touches, FollowEachFingerAndThePointerFollowsTheFirst) {
  Input input;
  input.touchDown(3, {10, 10});
  input.touchDown(4, {500, 500});
  input.touchMove(4, {520, 490});
  input.touchMove(3, {12, 10});
  input.touchMove(99, {0, 0});  // never down: ignored
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[1].delta, glm::vec2(20, -10));
  EXPECT_TRUE(input.touches()[1].pressed);
  EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 10));  // the first finger
  EXPECT_TRUE(input.pointerPressed());

  input.beginFrame();
  input.touchUp(3, {14, 10});
  input.touchDown(3, {300, 300});  // lifted and down again within one frame
  input.touchDown(4, {530, 490});  // a second press of a held finger is a move
  const Touch& again = input.touches()[0];
  EXPECT_TRUE(again.released && again.pressed && again.held);
  EXPECT_FALSE(input.touches()[1].pressed);
  EXPECT_EQ(input.touches()[1].delta, glm::vec2(10, 0));
  EXPECT_TRUE(input.pointerHeld());

  input.beginFrame();
  input.touchUp(4, {530, 490});
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);  // a lifted finger goes the frame after
  // The mouse moves the pointer only while no finger holds it.
  input.movePointer({700, 700});
  EXPECT_EQ(input.pointerPosition(), glm::vec2(300, 300));
  input.touchUp(3, {300, 300});
  input.movePointer({700, 700});
  EXPECT_EQ(input.pointerPosition(), glm::vec2(700, 700));
}

TEST_F(Controls, DesktopKeysWriteWhileHeldAndNeverFightTheScreen) {
  engine.createObject("Keys").addComponent<DesktopKeys>();
  struct Step {
    std::vector<Key> press, release;
    float horizontal, vertical, sprint, crouch;
  };
  const std::vector<Step> steps = {
      {{Key::W}, {}, 0, 1, 0, 0},
      {{Key::A, Key::LeftShift}, {}, -1, 1, 1, 0},
      {{Key::RightArrow}, {}, 0, 1, 1, 0},  // left and right at once cancel
      {{}, {Key::A}, 1, 1, 1, 0},
      {{Key::C}, {Key::W, Key::LeftShift}, 1, 0, 0, 1},
      {{Key::DownArrow}, {Key::RightArrow, Key::C}, 0, -1, 0, 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    for (Key k : steps[i].press) input.pressKey(k);
    for (Key k : steps[i].release) input.releaseKey(k);
    frame();
    EXPECT_EQ(input.axis("Horizontal"), steps[i].horizontal);
    EXPECT_EQ(input.axis("Vertical"), steps[i].vertical);
    EXPECT_EQ(input.axis("sprint"), steps[i].sprint);
    EXPECT_EQ(input.axis("crouch"), steps[i].crouch);
  }
  input.releaseKey(Key::DownArrow);
  frame();
  EXPECT_EQ(input.axis("Vertical"), 0.0f);

  // With no key held, what a joystick writes stands.
  scene.image("Stick", {.size = {200, 200}}).addComponent<Joystick>();
  finger.down({640, 260});
  frame();
  frame();
  EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

}  // namespace
}  // namespace lamplight
