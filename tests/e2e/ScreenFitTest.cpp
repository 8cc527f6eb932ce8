// Every scene of the build order, laid out on the screens of today's phones: no
// tappable widget under 80x80 canvas units (48 dp at 1280x720), no text under 24, no
// tappable widget cut off by the screen's edges or its safe area (one wholly outside
// is parked there, as a drawer slid out), no text spilling out of its box, and no two
// buttons shown together on top of each other. Hidden panels are measured as well, since
// each is shown at some point.

#include "game/levels/LevelCatalog.h"
#include "game/menus/MissionUI.h"
#include "game/progress/Preferences.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerControl.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace lamplight {
namespace {

namespace fs = std::filesystem;

constexpr float kMinTarget = 80.0f;
constexpr float kMinText = 24.0f;
constexpr double kFrame = 1.0 / 60.0;

struct Screen {
  const char* name;
  glm::ivec2 size;
  SafeArea safeArea;
};

// 16:9, 19.5:9 and 20:9 landscape, and a notched 19.5:9 phone with rounded corners.
const std::vector<Screen> kScreens = {
    {"1280x720", {1280, 720}, {}},
    {"1920x1080", {1920, 1080}, {}},
    {"2340x1080", {2340, 1080}, {}},
    {"2400x1080", {2400, 1080}, {}},
    {"2340x1080 notched", {2340, 1080}, {132, 0, 132, 63}},
};

fs::path assetsRoot() {
  const char* given = std::getenv("LAMPLIGHT_ASSETS");
  return given ? fs::path(given) : fs::path(LAMPLIGHT_SOURCE_ASSETS);
}

bool isTappable(const Object& object) {
  for (auto& component : object.components())
    if (dynamic_cast<const PointerControl*>(component.get()) && component->enabled()) return true;
  return false;
}

std::string path(const Object& object) {
  return object.parent() ? path(*object.parent()) + "/" + object.name() : object.name();
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;  // pixels of rounding
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Walks a canvas's objects, active or not, with their placements.
class Survey {
 public:
  Survey(const std::string& scene, const Screen& screen, const Ui& ui, std::set<std::string>& problems)
      : scene_(scene), screen_(screen), problems_(problems), root_(ui.rootPlacement()),
        safe_(screen.safeArea.within(glm::vec2(screen.size))) {}

  void canvas(const Object& canvasObject) { walk(canvasObject, root_); }

  // Two buttons are shown together when everything between them and the object
  // that holds both is switched on. Overlapping then is a fault unless something
  // that takes presses, drawn between them (a panel's backdrop), covers the overlap:
  // a dialog over a menu.
  void overlappingButtons() {
    for (size_t i = 0; i < laid_.size(); ++i) {
      if (!laid_[i].button) continue;
      for (size_t j = i + 1; j < laid_.size(); ++j) {
        if (!laid_[j].button || !shownTogether(*laid_[i].object, *laid_[j].object)) continue;
        if (!overlaps(laid_[i].rect, laid_[j].rect) || coveredBetween(i, j)) continue;
        report(path(*laid_[i].object) + " overlaps " + path(*laid_[j].object));
      }
    }
  }

 private:
  void walk(const Object& object, const Placement& placement) {
    measure(object, placement);
    laid_.push_back({&object, placement.screenRect(), isRaycastTarget(object), object.getComponent<Button>() != nullptr});
    for (auto& child : object.children()) walk(*child, placeChild(placement, *child));
  }

  static bool isRaycastTarget(const Object& object) {
    for (auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
      if (dynamic_cast<const PointerControl*>(component.get())) return true;
    }
    return false;
  }

  static bool isUnder(const Object& object, const Object& ancestor) {
    for (const Object* o = object.parent(); o; o = o->parent())
      if (o == &ancestor) return true;
    return false;
  }

  // Something drawn after laid_[i] (not a part of it) and before laid_[j] that takes
  // presses over the whole of their overlap.
  bool coveredBetween(size_t i, size_t j) const {
    const Rect& a = laid_[i].rect;
    const Rect& b = laid_[j].rect;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const Rect overlap{x0, y0, std::min(a.x + a.width, b.x + b.width) - x0, std::min(a.y + a.height, b.y + b.height) - y0};
    for (size_t k = i + 1; k < j; ++k)
      if (laid_[k].raycastTarget && !isUnder(*laid_[k].object, *laid_[i].object) &&
          shownTogether(*laid_[k].object, *laid_[j].object) && inside(overlap, laid_[k].rect))
        return true;
    return false;
  }

  static bool shownTogether(const Object& a, const Object& b) {
    std::set<const Object*> aboveA;
    for (const Object* o = &a; o; o = o->parent()) aboveA.insert(o);
    const Object* common = &b;
    while (common && !aboveA.count(common)) common = common->parent();
    for (const Object* o : {&a, &b})
      for (; o && o != common; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
  }

  void measure(const Object& object, const Placement& placement) {
    const float k = root_.unitScale();
    const Rect rect = placement.screenRect();
    if (isTappable(object)) {
      const glm::vec2 units{rect.width / k, rect.height / k};
      if (units.x + 0.01f < kMinTarget || units.y + 0.01f < kMinTarget)
        report(path(object) + " is " + size(units) + " canvas units, under 80x80", false);
      // Wholly outside the safe area is parked (a drawer slid out), as nothing shows
      // there; partly is cut off.
      if (!inside(rect, safe_) && overlaps(rect, safe_))
        report(path(object) + " is cut off by the screen's edge or safe area");
    }
    if (const auto* text = object.getComponent<Text>(); text && !text->text.empty()) {
      const float units = text->fontSize * placement.unitScale() / k;
      if (units + 0.01f < kMinText)
        report(path(object) + " has text of " + number(units) + " canvas units, under 24", false);
      if (spills(*text, placement)) report(path(object) + " does not fit its box: \"" + text->text + "\"", false);
    }
  }

  // The words as the label lays them out, against its rectangle: a line broken past
  // its height, or one too wide to break, is drawn over whatever lies beside it.
  // On a round button the room is the circle's, narrower away from its middle, less
  // a few units so that the words do not touch its rim.
  bool spills(const Text& text, const Placement& placement) const {
    constexpr float kSlack = 1.0f;  // pixels of rounding
    const Rect rect = placement.screenRect();
    TextStyle style;
    style.size = text.fontSize * placement.unitScale();
    style.weight = text.bold ? FontWeight::Bold : FontWeight::Regular;
    style.wrap = text.wrap;
    const glm::vec2 needed = measureText(text.text, style, rect.width);
    if (needed.x > rect.width + kSlack || needed.y > rect.height + kSlack) return true;
    if (!onCircle(text.object())) return false;
    constexpr float kRim = 6.0f;  // canvas units
    const float radius = rect.width * 0.5f - kRim * root_.unitScale(), halfHeight = needed.y * 0.5f;
    return needed.x > 2.0f * std::sqrt(std::max(0.0f, radius * radius - halfHeight * halfHeight)) + kSlack;
  }

  // The label fills a disc drawn on its own object or on the one it lies on.
  static bool onCircle(const Object& label) {
    auto isDisc = [](const Object* o) {
      const auto* image = o ? o->getComponent<Image>() : nullptr;
      return image && image->shape == ImageShape::Circle;
    };
    if (isDisc(&label)) return true;
    const auto* fill = label.getComponent<RectTransform>();
    return isDisc(label.parent()) && fill && fill->anchorMin == glm::vec2(0.0f) && fill->anchorMax == glm::vec2(1.0f) &&
           fill->sizeDelta == glm::vec2(0.0f) && fill->anchoredPosition == glm::vec2(0.0f);
  }

  static std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
  static std::string size(glm::vec2 units) { return number(units.x) + "x" + number(units.y); }

  // Sizes in canvas units hardly change with the screen: those are told once.
  void report(const std::string& problem, bool perScreen = true) {
    problems_.insert(scene_ + (perScreen ? std::string(" at ") + screen_.name : "") + ": " + problem);
  }

  const std::string& scene_;
  const Screen& screen_;
  std::set<std::string>& problems_;
  Placement root_;
  Rect safe_;
  struct Laid {
    const Object* object;
    Rect rect;
    bool raycastTarget;
    bool button;
  };
  std::vector<Laid> laid_;  // in drawing order
};

// A closed popup rests at scale 0 and opens to 1: it is measured open.
void openPopups(Engine& engine) {
  std::vector<Object*> pending;
  for (auto& root : engine.roots()) pending.push_back(root.get());
  while (!pending.empty()) {
    Object* object = pending.back();
    pending.pop_back();
    glm::vec3 scale = object->transform().localScale();
    if (scale.x == 0.0f || scale.y == 0.0f) object->transform().setLocalScale(glm::vec3(1.0f));
    for (auto& child : object->children()) pending.push_back(child.get());
  }
}

// Every scene of the build order, each on a headless engine of its own that lays out
// for the screen in hand, over saved progress in a temp folder.
class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllComponents();
    Preferences::useStore(std::make_shared<Store>(data.path()));
    Preferences::Instance().setTutorial(1);  // a match as it is usually played
    Engine engine(Engine::Options{true, 1});
    ASSERT_EQ(engine.service<SceneManager>().open(assetsRoot()), "");
    sceneNames = engine.service<SceneManager>().assets().scenes();
    ASSERT_FALSE(sceneNames.empty());
  }
  void TearDown() override { Preferences::useStore(nullptr); }

  // Loads the scene on that screen and runs it past its opening tweens, popups open.
  static void open(Engine& engine, const std::string& scene, const Screen& screen) {
    engine.service<Renderer>().setScreenSize(screen.size);
    engine.service<Ui>().setSafeArea(screen.safeArea);
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(assetsRoot()), "");
    auto loaded = scenes.loadSceneNow(scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    openPopups(engine);
  }

  testing::TempDir data;
  std::vector<std::string> sceneNames;
};

TEST_F(ScreenFit, EveryScenesWidgetsFitPhoneScreens) {
  std::set<std::string> problems;
  for (const std::string& scene : sceneNames) {
    for (const Screen& screen : kScreens) {
      Engine engine(Engine::Options{true, 1});
      ASSERT_NO_FATAL_FAILURE(open(engine, scene, screen));
      Survey survey(scene, screen, engine.service<Ui>(), problems);
      for (auto* canvas : engine.findObjectsOfType<Canvas>(true))
        if (!canvas->object().parent() || !canvas->object().parent()->getComponentInParent<Canvas>())
          survey.canvas(canvas->object());
      survey.overlappingButtons();
    }
  }
  std::ostringstream report;
  for (const std::string& problem : problems) report << "\n  " << problem;
  EXPECT_TRUE(problems.empty()) << problems.size() << " widgets do not fit:" << report.str();
}

// The match opens on the saved level's briefing only; every other level's text must
// fit the same card, on every screen.
TEST_F(ScreenFit, EveryLevelsBriefingFitsItsCard) {
  std::set<std::string> problems;
  for (const Screen& screen : kScreens) {
    Engine engine(Engine::Options{true, 1});
    ASSERT_NO_FATAL_FAILURE(open(engine, "GamePlay", screen));
    auto* mission = engine.findObjectOfType<MissionUI>();
    ASSERT_TRUE(mission && mission->txtMission);
    Text& card = *mission->txtMission;
    Object* canvas = &card.object();
    while (canvas->parent()) canvas = canvas->parent();
    const auto& catalog = engine.service<LevelCatalog>();
    for (int role : {0, 1})
      for (int n = 1; n <= catalog.count(role); ++n) {
        card.text = catalog.level(role, n)->briefing;
        const std::string level = std::string("GamePlay, ") + (role == 0 ? "hider" : "seeker") + " level " + std::to_string(n);
        Survey survey(level, screen, engine.service<Ui>(), problems);
        survey.canvas(*canvas);
      }
  }
  std::ostringstream report;
  for (const std::string& problem : problems) report << "\n  " << problem;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << report.str();
}

// Where a label's letters are drawn, in window pixels: its rectangle is often far
// larger (a caption centred on a whole panel).
Rect drawnText(const Text& text, const Placement& placement) {
  const Rect box = placement.screenRect();
  const int anchor = static_cast<int>(text.alignment);
  TextStyle style;
  style.size = text.fontSize * placement.unitScale();
  style.weight = text.bold ? FontWeight::Bold : FontWeight::Regular;
  style.wrap = text.wrap;
  const glm::vec2 size = measureText(text.text, style, text.wrap ? box.width : kUnlimitedWidth);
  const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(anchor % 3);
  const float y = box.y + (box.height - size.y) * 0.5f * static_cast<float>(anchor / 3);
  return {x, y, size.x, size.y};
}

// The banner stays on every screen from the moment consent is known, at the top
// centre where the ad manager's template puts it: no text or tappable widget of any
// screen may lie under it. The ad manager's own canvas is left out: its consent
// dialog is gone before a banner comes, and its native ad and test panel sit beside
// it on purpose.
TEST_F(ScreenFit, NoScreenPutsTextOrButtonsUnderTheTopBanner) {
  std::set<std::string> problems;
  for (const std::string& scene : sceneNames) {
    for (const Screen& screen : {kScreens.front(), kScreens.back()}) {
      Engine engine(Engine::Options{true, 1});
      ASSERT_NO_FATAL_FAILURE(open(engine, scene, screen));
      const Ui& ui = engine.service<Ui>();
      const int banner = engine.service<AdSandbox>().showBanner(AdNetwork::Facebook, BannerSpot::Top);
      engine.frame(kFrame);
      ASSERT_TRUE(engine.service<AdSandbox>().bannerVisible(banner));
      Object* strip = engine.find("SandboxBanner/Strip");
      ASSERT_TRUE(strip);
      const Rect bannerRect = ui.placementOf(*strip)->screenRect();

      std::vector<std::pair<const Object*, Placement>> pending;
      for (auto* canvas : engine.findObjectsOfType<Canvas>(true)) {
        const Object& object = canvas->object();
        if (object.parent() && object.parent()->getComponentInParent<Canvas>()) continue;
        if (object.name() == "SandboxBanner" || object.name() == "AdsCanvas") continue;
        pending.emplace_back(&object, ui.rootPlacement());
      }
      while (!pending.empty()) {
        auto [object, placement] = pending.back();
        pending.pop_back();
        const auto* text = object->getComponent<Text>();
        const Rect rect = placement.screenRect();
        // A control that spans a good part of the screen (the look pad) keeps
        // working beside the banner.
        const bool region = rect.width > screen.size.x / 3.0f || rect.height > screen.size.y / 2.0f;
        const bool under = (text && !text->text.empty() && overlaps(drawnText(*text, placement), bannerRect)) ||
                           (isTappable(*object) && !region && overlaps(rect, bannerRect));
        if (under)
          problems.insert(scene + " at " + screen.name + ": " + path(*object) + " lies under the top banner");
        for (auto& child : object->children()) pending.emplace_back(child.get(), placeChild(placement, *child));
      }
    }
  }
  std::ostringstream report;
  for (const std::string& problem : problems) report << "\n  " << problem;
  EXPECT_TRUE(problems.empty()) << problems.size() << " widgets under the banner:" << report.str();
}

}  // namespace
}  // namespace lamplight
