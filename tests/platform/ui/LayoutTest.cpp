#include "UiFixture.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::Box;

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
  const char* what;
  Box box;
  glm::ivec2 screen;
  Rect expected;  // window pixels, y down
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesByAnchorsPivotAndWindowSize) {
  const LayoutCase& c = GetParam();
  Engine engine;
  engine.service<Renderer>().setScreenSize(c.screen);
  test::UiScene scene(engine);
  Object& widget = scene.widget("W", c.box);
  expectRect(scene.screenRect(widget), c.expected);
}

// Canvas units are y up from the lower left; the canvas scales by the smaller of the
// two ratios to 1280x720 and gives the spare length to the longer side.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"centred", {.size = {200, 100}}, {1280, 720}, {540, 310, 200, 100}},
        LayoutCase{"centred, doubled window", {.size = {200, 100}}, {2560, 1440}, {1080, 620, 400, 200}},
        LayoutCase{"centred, 4:3 window fits the width", {.size = {200, 100}}, {1024, 768}, {432, 344, 160, 80}},
        LayoutCase{"lower left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {1280, 720}, {10, 650, 100, 50}},
        LayoutCase{"lower left corner, doubled", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {2560, 1440},
                   {20, 1300, 200, 100}},
        LayoutCase{"upper right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}}, {1280, 720},
                   {1170, 10, 100, 100}},
        LayoutCase{"upper right corner, wide window", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}}, {1920, 720},
                   {1810, 10, 100, 100}},
        LayoutCase{"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}}, {1280, 720},
                   {20, 20, 1240, 680}},
        LayoutCase{"stretched, wide window", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}}, {1920, 720},
                   {20, 20, 1880, 680}},
        LayoutCase{"top bar, pivot at its top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -5}}, {2560, 1440},
                   {0, 10, 2560, 160}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Layout, ChildrenFollowTheirParentsRectangleAndScale) {
  Engine engine;
  test::UiScene scene(engine);
  // A 400x200 panel whose lower left is at canvas (100, 100), and a child anchored to
  // its upper right corner.
  Object& panel = scene.widget("Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 100}});
  Object& badge = scene.widget("Badge", {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}}, &panel);
  Object& fill = engine.createObject("Fill", &panel);  // no rectangle of its own
  expectRect(scene.screenRect(badge), {450, 420, 50, 50});
  expectRect(scene.screenRect(panel), {100, 420, 400, 200});

  // Scaling the panel about its pivot (its lower left) scales the child's offset too.
  panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
  expectRect(scene.screenRect(badge), {275, 520, 25, 25});
  const auto placed = engine.service<Ui>().placementOf(fill);
  ASSERT_TRUE(placed);
  expectRect(placed->screenRect(), {100, 520, 200, 100});

  // A closed panel (scale 0) takes no room at all.
  panel.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(scene.screenRect(badge).width, 0.0f);
}

TEST(Layout, DrawingOrderIsHierarchyOrderAndCanvasesBySortOrder) {
  Engine engine;
  test::UiScene scene(engine);
  Object& a = scene.widget("A", {});
  scene.widget("A1", {}, &a);
  scene.widget("B", {});
  scene.widget("Hidden", {}).setActive(false);
  Object& overlay = engine.createObject("Overlay");
  overlay.addComponent<Canvas>().sortOrder = -1;  // made later, drawn first
  engine.createObject("Shade", &overlay);

  std::vector<std::string> names;
  for (auto& laid : engine.service<Ui>().layout()) names.push_back(laid.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Overlay", "Shade", "Canvas", "A", "A1", "B"}));

  // Widgets of a switched-off canvas are nowhere.
  scene.canvas().getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(scene.screenRect(a).width, 0.0f);
  EXPECT_EQ(engine.service<Ui>().layout().size(), 2u);
}

}  // namespace
}  // namespace lamplight
