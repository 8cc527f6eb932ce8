// Layout, hit-testing and drawing of a 200-widget canvas, the size of a busy menu.
#include "platform/core/Engine.h"
#include "platform/render/PainterAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <benchmark/benchmark.h>

namespace lamplight {
namespace {

RectTransform& placed(Object& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position) {
  auto& rect = object.addComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

// 20 panels of a background, a title and 4 icon buttons with a label each: 200
// widgets under one canvas, half of them raycast targets.
class BusyMenu {
 public:
  BusyMenu() {
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
      Object& panel = engine.createObject("Panel" + std::to_string(p), &canvas);
      placed(panel, {0, 0}, {0, 0}, {300, 160}, {160.0f + 240.0f * (p % 5), 100.0f + 160.0f * (p / 5)});
      panel.addComponent<Image>().shape = ImageShape::RoundedRect;
      Object& title = engine.createObject("Title", &panel);
      placed(title, {0, 1}, {1, 1}, {0, 30}, {0, -15});
      title.addComponent<Text>().text = "Level " + std::to_string(p);
      for (int b = 0; b < 4; ++b) {
        Object& button = engine.createObject("Button" + std::to_string(b), &panel);
        placed(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {-105.0f + 70.0f * b, -10.0f});
        auto& image = button.addComponent<Image>();
        image.shape = ImageShape::Icon;
        image.icon = Icon::Star;
        button.addComponent<Button>();
        Object& label = engine.createObject("Label", &button);
        placed(label, {0, 0}, {1, 0}, {0, 16}, {0, 8});
        label.addComponent<Text>().text = std::to_string(b + 1);
      }
    }
  }

  Engine engine;
  Ui& ui = engine.service<Ui>();
};

void BM_UiLayout(benchmark::State& state) {
  BusyMenu menu;
  for (auto _ : state) benchmark::DoNotOptimize(menu.ui.layout());
  state.counters["widgets"] = static_cast<double>(menu.ui.layout().size() - 1);
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

// A press on a button of the first panel (drawn first, so found last).
void BM_UiHitTestButton(benchmark::State& state) {
  BusyMenu menu;
  if (!menu.ui.hitTest({55, 630}).control) state.SkipWithError("the press found no button");
  for (auto _ : state) benchmark::DoNotOptimize(menu.ui.hitTest({55, 630}));
}
BENCHMARK(BM_UiHitTestButton)->Unit(benchmark::kMicrosecond);

// A press on empty space, which looks at every widget.
void BM_UiHitTestEmpty(benchmark::State& state) {
  BusyMenu menu;
  for (auto _ : state) benchmark::DoNotOptimize(menu.ui.hitTest({1270, 10}));
}
BENCHMARK(BM_UiHitTestEmpty)->Unit(benchmark::kMicrosecond);

// What a frame's input phase costs the UI: a layout for the controls and a hit-test.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
  BusyMenu menu;
  for (auto _ : state) {
    benchmark::DoNotOptimize(menu.ui.layout());
    benchmark::DoNotOptimize(menu.ui.hitTest({1270, 10}));
  }
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// Recording the whole canvas into the overlay, text included.
void BM_UiDraw(benchmark::State& state) {
  BusyMenu menu;
  PainterAtlas atlas;
  Painter painter(atlas);
  for (auto _ : state) {
    painter.clear();
    menu.ui.draw(painter);
    benchmark::DoNotOptimize(painter.geometry().vertices.data());
  }
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
