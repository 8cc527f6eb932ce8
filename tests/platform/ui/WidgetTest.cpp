#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/PainterAtlas.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::Box;

void runFor(Engine& engine, double seconds) {
  for (int i = 0, frames = int(seconds * 60.0 + 0.5); i < frames; ++i) engine.frame(test::kFrame);
}

TEST(WidgetTweens, FillAlphaAndPositionReachTheirTargetsAndDieWithTheWidget) {
  Engine engine;
  test::UiScene scene(engine);
  Object& bar = scene.image("Bar", {});
  auto& image = *bar.getComponent<Image>();
  image.fillAmount = 0.0f;
  auto& label = scene.widget("Label", {}).addComponent<Text>();
  auto& panel = *scene.widget("Panel", {}).getComponent<RectTransform>();
  panel.anchoredPosition = {-1320, 0};

  bool filled = false;
  tweenFill(image, 1.0f, 1.0f).onComplete([&] { filled = true; });
  tweenAlpha(label, 0.0f, 0.5f);
  tweenAnchoredPosition(panel, {0, -70}, 0.5f).setIgnoreTimeScale();
  runFor(engine, 0.25);
  EXPECT_NEAR(panel.anchoredPosition.x, -660.0f, 30.0f);
  EXPECT_NEAR(image.fillAmount, 0.25f, 0.03f);

  // Paused: the scaled fill stands still, the real-time slide goes on.
  engine.clock().setTimeScale(0.0f);
  runFor(engine, 0.5);
  EXPECT_EQ(panel.anchoredPosition, glm::vec2(0, -70));
  EXPECT_NEAR(image.fillAmount, 0.25f, 0.03f);
  EXPECT_GT(label.color.a, 0.0f);
  engine.clock().setTimeScale(1.0f);
  runFor(engine, 1.0);
  EXPECT_EQ(image.fillAmount, 1.0f);
  EXPECT_TRUE(filled);
  EXPECT_EQ(label.color.a, 0.0f);

  // A tween of a destroyed widget ends without writing or completing.
  bool completed = false;
  tweenFill(image, 0.0f, 0.2f).onComplete([&] { completed = true; });
  engine.destroy(bar);
  runFor(engine, 0.5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.service<Tweens>().activeCount(), 0u);
}

TEST(WidgetTweens, StartFromTheValueWhenTheDelayEnds) {
  Engine engine;
  test::UiScene scene(engine);
  auto& image = *scene.image("Bar", {}).getComponent<Image>();
  image.fillAmount = 1.0f;
  tweenFill(image, 0.0f, 0.5f).setDelay(0.5f);
  runFor(engine, 0.25);
  image.fillAmount = 0.5f;  // set meanwhile, as a power-up bar is reset to full
  runFor(engine, 0.5);
  EXPECT_NEAR(image.fillAmount, 0.25f, 0.03f);
}

// What a canvas records into the painter, without any GL.
class Drawing : public ::testing::Test {
 protected:
  Engine engine;
  test::UiScene scene{engine};
  PainterAtlas atlas;
  Painter painter{atlas};

  std::vector<uint32_t> quadColours() {
    painter.clear();
    engine.service<Ui>().draw(painter);
    std::vector<uint32_t> colours;
    const auto& vertices = painter.geometry().vertices;
    for (size_t i = 0; i < vertices.size(); i += 4) colours.push_back(vertices[i].color);
    return colours;
  }
};

constexpr uint32_t kRed = 0xff0000ffu, kBlue = 0xffff0000u, kGrey = 0xff808080u;

TEST_F(Drawing, RecordsVisibleWidgetsInHierarchyOrderWithButtonTints) {
  Object& back = scene.image("Back", {});
  back.getComponent<Image>()->color = Color::rgb(255, 0, 0);
  Object& front = scene.image("Front", {});
  front.getComponent<Image>()->color = Color::rgb(0, 0, 255);
  Object& clear = scene.image("Clear", {});
  clear.getComponent<Image>()->color = Color::rgb(0, 255, 0, 0);
  EXPECT_EQ(quadColours(), (std::vector<uint32_t>{kRed, kBlue}));

  front.setActive(false);
  EXPECT_EQ(quadColours(), (std::vector<uint32_t>{kRed}));

  auto& button = back.addComponent<Button>();
  button.colors.disabled = Color::rgb(128, 128, 128);
  button.interactable = false;
  EXPECT_EQ(quadColours(), (std::vector<uint32_t>{0xff000080u}));  // red times grey
  back.getComponent<Image>()->color = Color{};
  EXPECT_EQ(quadColours(), (std::vector<uint32_t>{kGrey}));
}

TEST_F(Drawing, TheSafeAreaKeepsWidgetsClearOfTheNotchWhileBackdropsRunToTheEdges) {
  // A 19.5:9 phone with a notch on the left and the home bar at the bottom.
  engine.service<Renderer>().setScreenSize({2340, 1080});
  engine.service<Ui>().setSafeArea({132, 0, 100, 60});
  Object& backdrop = scene.image("Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Object& caption = scene.widget("Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &backdrop);
  caption.addComponent<Text>().text = "Paused";
  Object& corner = scene.image("Corner", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  // The reference 720 units fill the 1020 pixels left: 1020/720 pixels a unit.
  const float k = 1020.0f / 720.0f;
  const Rect cornerRect = scene.screenRect(corner);
  EXPECT_NEAR(cornerRect.x, 132.0f, 1e-3f);
  EXPECT_NEAR(cornerRect.y + cornerRect.height, 1020.0f, 1e-3f);
  EXPECT_NEAR(cornerRect.width, 100.0f * k, 1e-3f);
  const Rect backdropRect = scene.screenRect(backdrop);  // laid out in the safe area...
  EXPECT_NEAR(backdropRect.x, 132.0f, 1e-3f);
  EXPECT_NEAR(backdropRect.width, 2340.0f - 232.0f, 1e-2f);

  painter.clear();
  engine.service<Ui>().draw(painter);
  const auto& vertices = painter.geometry().vertices;
  ASSERT_GE(vertices.size(), 4u * 3u);
  glm::vec2 low{1e9f}, high{-1e9f};
  for (size_t i = 0; i < 4; ++i) {
    low = glm::min(low, vertices[i].position);
    high = glm::max(high, vertices[i].position);
  }
  // ...and drawn under the notch and the home bar (quads carry a pixel or two of
  // smoothing beyond their shape).
  constexpr float kSmoothing = 2.0f;
  EXPECT_LE(low.x, 0.0f);
  EXPECT_LE(low.y, 0.0f);
  EXPECT_GE(high.x, 2340.0f);
  EXPECT_GE(high.y, 1080.0f);
  // Its text stays in the safe area, and so does the corner widget.
  for (size_t i = 4; i < vertices.size(); ++i) {
    EXPECT_GE(vertices[i].position.x, 132.0f - kSmoothing);
    EXPECT_LE(vertices[i].position.y, 1020.0f + kSmoothing);
  }
}

// Where each kind of widget is drawn on a notched screen: scenery runs on into the
// insets, a widget parked past the edge stays hidden.
TEST_F(Drawing, ScenerySpansTheInsetsButParkedWidgetsStayHidden) {
  engine.service<Renderer>().setScreenSize({2340, 1080});
  engine.service<Ui>().setSafeArea({132, 0, 100, 60});
  const Rect safe{132, 0, 2340 - 232, 1020};
  struct Case {
    const char* name;
    Box box;
    Rect drawn;  // empty: nothing drawn
  };
  const float k = 1020.0f / 720.0f;
  const float unitsWide = safe.width / k;
  const std::vector<Case> cases = {
      // A band across the top, as a sky is built: out to both sides, not down.
      {"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 26}, {0, 0}}, {0, 0, 2340, 26 * k}},
      // The band at the bottom also covers the home bar.
      {"bottom band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 26}, {0, 0}}, {0, 1020 - 26 * k, 2340, 26 * k + 60}},
      // A column down the left side runs under the notch.
      {"left column", {{0, 0}, {0, 1}, {0, 0.5f}, {50, 0}, {0, 0}}, {0, 0, 132 + 50 * k, 1080}},
      // A hill wider than the safe area, sunk past its bottom, as it lies but unclipped.
      {"hill", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {unitsWide + 40, 400}, {0, 0}},
       {0, 1020 - 200 * k, 2340, 400 * k + 60}},
      // A badge in the corner of the safe area stays where it was laid out.
      {"corner badge", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}}, {132, 1020 - 100 * k, 100 * k, 100 * k}},
      // A drawer slid out past the left edge of the safe area shows nowhere, even
      // one down the whole side.
      {"parked drawer", {{0, 0}, {0, 1}, {1, 0.5f}, {80, 0}, {0, 0}}, {}},
      {"parked panel", {{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {80, 200}, {0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& widget = scene.image(c.name, c.box);
    painter.clear();
    engine.service<Ui>().draw(painter);
    const auto& vertices = painter.geometry().vertices;
    ASSERT_EQ(vertices.size(), 4u);
    if (c.drawn.width == 0.0f) {
      // Clipped to the safe area, which it lies wholly outside of.
      for (const auto& v : vertices) {
        EXPECT_EQ(v.clip, glm::vec4(safe.x, safe.y, safe.x + safe.width, safe.y + safe.height));
        EXPECT_LE(v.position.x, safe.x + 2.0f);
      }
    } else {
      glm::vec2 low{1e9f}, high{-1e9f};
      for (const auto& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
      }
      // Quads carry a pixel or two of smoothing beyond their shape; the hill passes
      // the screen's bottom, which is as good as reaching it.
      constexpr float kSmoothing = 3.0f;
      EXPECT_NEAR(low.x, std::max(c.drawn.x, 0.0f), kSmoothing);
      EXPECT_NEAR(low.y, c.drawn.y, kSmoothing);
      EXPECT_NEAR(high.x, std::min(c.drawn.x + c.drawn.width, 2340.0f), kSmoothing);
      EXPECT_GE(high.y, std::min(c.drawn.y + c.drawn.height, 1080.0f) - kSmoothing);
    }
    engine.destroyImmediate(widget);
  }

  // A drawer peeking in with its tab belongs to the controls: its backing, beside
  // the tab, stays hidden past the safe area's edge.
  Object& drawer = scene.widget("Drawer", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {120, 200}, {0, 0}});
  scene.image("Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &drawer);
  auto& opened = engine.createObject("Opened").addComponent<test::Counter>();
  scene.button("Tab", {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {90, 90}, {0, 0}}, opened, &drawer);
  painter.clear();
  engine.service<Ui>().draw(painter);
  const auto& vertices = painter.geometry().vertices;
  ASSERT_EQ(vertices.size(), 8u);  // the backing, then the tab inside the safe area
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(vertices[i].clip, glm::vec4(safe.x, safe.y, safe.x + safe.width, safe.y + safe.height));
}

TEST_F(Drawing, RawImagesShowTheirCamerasTextureAndTextDrawsGlyphs) {
  auto& camera = engine.createObject("MapCamera").addComponent<Camera>();
  camera.targetTextureSize = {128, 128};
  auto& map = scene.widget("Map", {}).addComponent<RawImage>();
  map.source = &camera;
  auto& label = scene.widget("Label", {.size = {400, 100}}).addComponent<Text>();
  label.text = "Hi";
  painter.clear();
  engine.service<Ui>().draw(painter);
  const auto& batches = painter.geometry().batches;
  ASSERT_FALSE(batches.empty());
  EXPECT_EQ(batches.front().image, camera.renderTexture());
  EXPECT_EQ(painter.geometry().vertices.size(), 4u * 3u);  // the image and two glyphs

  // No camera, no picture.
  engine.destroy(camera.object());
  engine.frame(test::kFrame);
  painter.clear();
  engine.service<Ui>().draw(painter);
  EXPECT_EQ(painter.geometry().vertices.size(), 4u * 2u);
}

}  // namespace
}  // namespace lamplight
