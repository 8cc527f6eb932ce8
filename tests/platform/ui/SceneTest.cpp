/*
 * Checks that a canvas of widgets can be built from JSON scene text and then driven by a script.
 * The first test loads a menu, reads back fields and references the loader filled in, checks where
 * two widgets landed, then has the script player tap a button whose operations reach a Counter on
 * another object. The second feeds in one broken component at a time and compares the whole error
 * text. Both register the test types before any text is loaded.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScriptPlayer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

// References are written as object names or paths and may point forward: the Joystick names its
// knob as Canvas/Panel/Stick/Knob, a child declared after it. Renaming or moving an object here
// means changing those strings, the find calls in the test and the script's tap targets.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Levels", "components": [{"type": "Counter"}]},
  {"name": "MapCamera", "components": [{"type": "Camera", "targetTextureSize": [256, 256]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -80]},
       {"type": "Image", "color": "#20202080", "shape": "RoundedRect", "cornerRadius": 24}],
     "children": [
       {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]},
          {"type": "Text", "text": "Pick a level", "fontSize": 40, "alignment": "UpperCenter", "bold": true, "color": "#ffffff"}]},
       {"name": "Level3", "components": [
          {"type": "RectTransform", "sizeDelta": [160, 160], "anchoredPosition": [-100, 0]},
          {"type": "Image", "shape": "Icon", "icon": "Lock", "fillMethod": "Radial", "fillAmount": 0.5},
          {"type": "Button", "onClick": [{"target": "Levels", "operation": "Add", "argument": 3},
                                         {"target": "Levels", "operation": "Bump"}],
           "colors": {"pressed": "#808080"}}]},
       {"name": "Map", "components": [
          {"type": "RectTransform", "sizeDelta": [160, 160], "anchoredPosition": [100, 0]},
          {"type": "RawImage", "source": "MapCamera", "raycastTarget": false}]},
       {"name": "Stick", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200], "anchoredPosition": [150, 150]},
          {"type": "Image", "shape": "Circle"},
          {"type": "Joystick", "horizontalAxis": "DroneHorizontal", "verticalAxis": "DroneVertical", "radius": 80, "knob": "Canvas/Panel/Stick/Knob"}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "shape": "Ring", "ringThickness": 6}]}]},
       {"name": "Crouch", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-120, 120]},
          {"type": "Image"}, {"type": "HoldButton", "axis": "crouch"}]},
       {"name": "Look", "components": [{"type": "LookPad", "sensitivity": 0.2}], "active": false},
       {"name": "Keys", "components": [{"type": "DesktopKeys"}]}
     ]}
  ]}
]})";

TEST(UiScene, LoadsFromSceneDataAndPlaysAScriptAgainstIt) {
  // The menu names the test type Counter, so registration has to come before the load.
  test::registerTestTypes();
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  const LoadResult loaded = scenes.loadSceneText(kMenu, "Menu.json");
  // A fatal check, because the lookups below would dereference null if the menu had not loaded.
  ASSERT_TRUE(loaded.ok()) << loaded.error;

  Object* level = engine.find("Canvas/Panel/Level3");
  ASSERT_TRUE(level);
  const auto* image = level->getComponent<Image>();
  EXPECT_EQ(image->shape, ImageShape::Icon);
  EXPECT_EQ(image->icon, Icon::Lock);
  EXPECT_EQ(image->fillMethod, FillMethod::Radial);
  // Hex 80 is 128, so #808080 must read back as 128 in each channel.
  EXPECT_EQ(level->getComponent<Button>()->colors.pressed, Color::rgb(128, 128, 128));
  const auto* title = engine.find("Canvas/Panel/Title")->getComponent<Text>();
  EXPECT_EQ(title->alignment, TextAnchor::UpperCenter);
  EXPECT_TRUE(title->bold);
  // The scene gives only the object's name, while the field holds a reference to the Camera
  // component on it.
  EXPECT_EQ(engine.find("Canvas/Panel/Map")->getComponent<RawImage>()->source,
            Ref<Camera>(engine.find("MapCamera")->getComponent<Camera>()));

  // The panel is inset 40 units; the title hangs from its top edge.
  const Rect titleRect = engine.find("Canvas/Panel/Title")->getComponent<RectTransform>()->screenRect();
  // The panel's sizeDelta of -80 on a 1280x720 canvas leaves 1200x640, 40 in from each side. The
  // title spans that width and its pivot is at its top, so it starts at (40, 40) in window pixels,
  // y down.
  EXPECT_EQ(titleRect.x, 40.0f);
  EXPECT_EQ(titleRect.y, 40.0f);
  EXPECT_EQ(titleRect.width, 1200.0f);
  const Rect levelRect = level->getComponent<RectTransform>()->screenRect();
  // The panel's centre is the window's, (640, 360), and the button sits 100 to the left of it,
  // which gives 540.
  EXPECT_EQ(levelRect.center(), glm::vec2(540, 360));

  auto& player = engine.service<ScriptPlayer>();
  // Level3 is tapped by its bare name although it lies deep in the hierarchy. Look is inactive and
  // also has no Button, and the missing button is what gets reported.
  player.play(Script::parse("0.1 tap Level3\n0.2 tap Look\n", "menu.txt"));
  log::Capture capture;
  // Twenty frames are about 0.33 s, enough to pass the second tap at 0.2 s.
  for (int i = 0; i < 20; ++i) engine.frame(test::kFrame);
  const auto* levels = engine.find("Levels")->getComponent<test::Counter>();
  // One tap runs both onClick entries: Add receives its argument 3, and Bump, which has none,
  // counts once.
  EXPECT_EQ(levels->added, (std::vector<int>{3}));
  EXPECT_EQ(levels->bumps, 1);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{"script: cannot tap Look: no such button"}));
  EXPECT_EQ(player.failures(), 1);
}

// Each message gives the file, the path to the bad value with its array indices, and what was
// wrong, so an author can find the spot in a large scene.
TEST(UiScene, BadWidgetDataNamesTheField) {
  test::registerTestTypes();
  struct Bad {
    const char* component;
    const char* message;
  };
  // The first three cases are unknown names, answered with the names allowed. The last two lie
  // inside onClick, so their paths carry a second index. The final one has no target either, yet
  // the error is about its argument.
  const std::vector<Bad> cases = {
      {R"({"type": "Image", "icon": "Banana"})",
       "Bad.json: /objects/0/components/0/icon: unknown icon \"Banana\" (one of: Lock, Coin, Play, Pause, Gear, "
       "SpeakerOn, SpeakerOff, Star, Arrow, Check, Cross, Home, Replay, Eye, Snowflake, Drone, Back, Bulb, Power, "
       "Grid, Shield, Bolt, Hider, Seeker)"},
      {R"({"type": "Image", "fillMethod": "Vertical"})",
       "Bad.json: /objects/0/components/0/fillMethod: unknown fill method \"Vertical\" (one of: None, Horizontal, Radial)"},
      {R"({"type": "Text", "alignment": "Middle"})",
       "Bad.json: /objects/0/components/0/alignment: unknown value \"Middle\" (one of: UpperLeft, UpperCenter, "
       "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)"},
      {R"({"type": "Button", "onClick": [{"target": "Nowhere", "operation": "Bump"}]})",
       "Bad.json: /objects/0/components/0/onClick/0/target: no object at \"Nowhere\""},
      {R"({"type": "Button", "onClick": [{"operation": "Bump", "argument": "two"}]})",
       "Bad.json: /objects/0/components/0/onClick/0/argument: expected an integer, got a string"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.component);
    // A new engine for each case keeps objects from an earlier load out of the next one.
    Engine engine;
    // The fragment becomes the only component of the only object, which is why the expected paths
    // begin with /objects/0/components/0.
    const std::string scene = std::string(R"({"objects": [{"name": "W", "components": [)") + c.component + "]}]}";
    const LoadResult result = engine.service<SceneManager>().loadSceneText(scene, "Bad.json");
    EXPECT_EQ(result.error, c.message);
  }
}

}  // namespace
}  // namespace lamplight
