#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::Box;

// Two overlapping buttons, the later one on top, over a panel that is no button.
class HitTest : public ::testing::Test {
 protected:
  Engine engine;
  test::UiScene scene{engine};
  test::Finger finger{engine};
  Object& counters = engine.createObject("Counters");
  test::Counter& backCount = engine.createObject("BackCount", &counters).addComponent<test::Counter>();
  test::Counter& frontCount = engine.createObject("FrontCount", &counters).addComponent<test::Counter>();
  Object& panel = scene.image("Panel", {.size = {600, 400}});
  Object& back = scene.button("Back", {.size = {200, 100}}, backCount, &panel);
  Object& front = scene.button("Front", {.size = {200, 100}, .position = {50, 0}}, frontCount, &panel);
  Ui& ui = engine.service<Ui>();

  // A press and release at `p`, a frame each.
  void tapAt(glm::vec2 p) {
    finger.down(p);
    engine.frame(test::kFrame);
    finger.up(p);
    engine.frame(test::kFrame);
  }
  Button& button(Object& o) { return *o.getComponent<Button>(); }
};

TEST_F(HitTest, PicksTheTopmostUsableButton) {
  const glm::vec2 overlap{640, 360}, backOnly{560, 360};
  EXPECT_EQ(ui.hitTest(overlap).control, Ref<PointerControl>(&button(front)));
  EXPECT_EQ(ui.hitTest(backOnly).control, Ref<PointerControl>(&button(back)));
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 1);
  EXPECT_EQ(backCount.bumps, 0);

  // An unusable button lets the press through to the one below it.
  button(front).interactable = false;
  EXPECT_EQ(ui.hitTest(overlap).control, Ref<PointerControl>(&button(back)));
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 1);
  EXPECT_EQ(backCount.bumps, 1);

  // With its button component switched off, its image is a plain image that covers.
  button(front).interactable = true;
  button(front).setEnabled(false);
  EXPECT_EQ(ui.hitTest(overlap).object, Ref<Object>(&front));
  EXPECT_FALSE(ui.hitTest(overlap).control);
  tapAt(overlap);
  // An inactive one is not there at all.
  front.setActive(false);
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 1);
  EXPECT_EQ(backCount.bumps, 2);

  // The panel under both takes the press but runs nothing; outside everything, no hit.
  const Ui::Hit onPanel = ui.hitTest({400, 250});
  EXPECT_EQ(onPanel.object, Ref<Object>(&panel));
  EXPECT_FALSE(onPanel.control);
  EXPECT_FALSE(ui.hitTest({10, 10}).object);
}

TEST_F(HitTest, ARaycastTargetAboveCoversAndALabelInsidePassesToItsButton) {
  const glm::vec2 overlap{640, 360};
  Object& label = scene.widget("Label", {.size = {200, 100}}, &front);
  auto& text = label.addComponent<Text>();
  text.text = "Go";
  text.raycastTarget = true;
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 1);

  Object& cover = scene.image("Cover", {.size = {300, 300}});
  const Ui::Hit hit = ui.hitTest(overlap);
  EXPECT_EQ(hit.object, Ref<Object>(&cover));
  EXPECT_FALSE(hit.control);
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 1);
  EXPECT_EQ(backCount.bumps, 0);

  // An image that is no raycast target is only paint.
  cover.getComponent<Image>()->raycastTarget = false;
  tapAt(overlap);
  EXPECT_EQ(frontCount.bumps, 2);

  // A canvas drawn above covers one below, whatever their creation order.
  Object& dialog = engine.createObject("Dialog");
  dialog.addComponent<Canvas>().sortOrder = 5;
  scene.canvas().getComponent<Canvas>()->sortOrder = 1;
  dialog.addComponent<Image>();  // a full-screen shade
  EXPECT_EQ(ui.hitTest(overlap).object, Ref<Object>(&dialog));
  dialog.getComponent<Canvas>()->sortOrder = 0;
  EXPECT_EQ(ui.hitTest(overlap).control, Ref<PointerControl>(&button(front)));
}

TEST_F(HitTest, ClicksOnlyWhenReleasedOverTheSameButton) {
  const glm::vec2 overlap{640, 360};
  finger.down(overlap);
  engine.frame(test::kFrame);
  EXPECT_TRUE(button(front).pressed());
  EXPECT_EQ(button(front).tint(), button(front).colors.pressed);
  finger.up({100, 100});  // slid off before lifting
  engine.frame(test::kFrame);
  EXPECT_FALSE(button(front).pressed());
  EXPECT_EQ(frontCount.bumps, 0);

  // Made unusable while held: the release clicks nothing.
  finger.down(overlap);
  engine.frame(test::kFrame);
  button(front).interactable = false;
  EXPECT_EQ(button(front).tint(), button(front).colors.disabled);
  finger.up(overlap);
  engine.frame(test::kFrame);
  EXPECT_EQ(frontCount.bumps, 0);
  EXPECT_EQ(backCount.bumps, 0);
}

TEST(Button, RunsNamedOperationsWithAndWithoutAnArgument) {
  Engine engine;
  test::UiScene scene(engine);
  auto& counter = engine.createObject("Target").addComponent<test::Counter>();
  Object& object = scene.button("Buy", {}, counter);
  Button& button = *object.getComponent<Button>();
  button.onClick.push_back({Ref<Object>(counter.object()), "Add", 7});
  button.onClick.push_back({Ref<Object>(counter.object()), "Add", std::nullopt});  // an int operation, no argument: 0
  button.click();
  EXPECT_EQ(counter.bumps, 1);
  EXPECT_EQ(counter.added, (std::vector<int>{7, 0}));

  // A broken action is logged and skipped; the others still run.
  log::Capture capture;
  button.onClick.insert(button.onClick.begin(), {Ref<Object>(counter.object()), "Explode", std::nullopt});
  button.onClick.push_back({Ref<Object>(counter.object()), "Bump", 3});
  button.onClick.push_back({Ref<Object>(), "Bump", std::nullopt});
  button.click();
  EXPECT_EQ(counter.bumps, 2);
  EXPECT_EQ(counter.added.size(), 4u);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "button Canvas/Buy: no operation \"Explode\" on Target",
                                    "button Canvas/Buy: operation \"Bump\" takes no argument",
                                    "button Canvas/Buy: no operation \"Bump\" on a missing target"}));
}

// Replaces the scene at once, as a load from a button can.
class Wrecker : public Component {
 public:
  Ref<Object> victim;
  void Wreck() {
    if (Object* o = victim.get()) engine().destroyImmediate(*o);
  }
  static void describe(Describer<Wrecker>& d) { d.operation("Wreck", &Wrecker::Wreck); }
};

TEST(Button, StopsWhenAnActionTakesTheButtonAway) {
  TypeRegistry::global().add<Wrecker>("Wrecker");
  Engine engine;
  test::UiScene scene(engine);
  auto& counter = engine.createObject("Target").addComponent<test::Counter>();
  auto& wrecker = engine.createObject("Wrecker").addComponent<Wrecker>();
  Object& object = scene.button("Quit", {}, counter);
  wrecker.victim = &scene.canvas();
  Button& button = *object.getComponent<Button>();
  button.onClick.insert(button.onClick.begin(), {Ref<Object>(wrecker.object()), "Wreck", std::nullopt});
  button.click();
  EXPECT_EQ(counter.bumps, 0);
  EXPECT_FALSE(engine.find("Canvas"));
}

}  // namespace
}  // namespace lamplight
