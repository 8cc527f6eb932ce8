/*
 * Follows scene changes through one engine: a component asks for the next scene, the change
 * happens when the frame runs, and objects marked to survive are carried over. The three scenes
 * are used in build order, and the last one cannot load, which shows that a failed change keeps
 * the current scene.
 */
#include "AssetFolder.h"
#include "Fixtures.h"
#include "platform/scene_io/SceneManager.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

class Loader : public Component {
 public:
  // The latest Loader to wake takes this over, so it names the one in the newest scene.
  static inline Ref<Loader> Instance;
  void awake() override { Instance = this; }
  void Next() { engine().service<SceneManager>().loadScene(engine().service<SceneManager>().activeSceneBuildIndex() + 1); }
  static void describe(Describer<Loader>& d) { d.operation("Next", &Loader::Next); }
};

TEST(SceneManager, LoadsAtTheEndOfTheFrameAndKeepsSurvivors) {
  TypeRegistry::global().add<Loader>("Loader");
  test::registerFixtureTypes();
  test::AssetFolder folder;
  folder.write("build.json", R"({"scenes": ["First", "Second", "Broken"]})");
  folder.write("scenes/First.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Survivor"}]},
      {"name": "Menu", "components": [{"type": "Loader"}]}]})");
  folder.write("scenes/Second.json", R"({"objects": [{"name": "Level", "components": [{"type": "Loader"}]}]})");
  folder.write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Everything", "target": "Y"}]}]})");

  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  ASSERT_EQ(scenes.open(folder.root()), "");
  EXPECT_NE(scenes.validateAll().find("scenes/Broken.json: /objects/0/components/0/target: no object at \"Y\""),
            std::string::npos);
  test::Survivor::awakes = 0;
  ASSERT_TRUE(scenes.loadSceneNow("First").ok());
  // Copied because the second scene's Loader will replace Instance; this reference must stay on
  // the first one to show that it was destroyed.
  Ref<Loader> menuLoader = Loader::Instance;
  ASSERT_TRUE(menuLoader);

  callOperation(*menuLoader, "Next");
  EXPECT_TRUE(engine.find("Menu"));  // not before the frame ends
  engine.frame(1.0 / 60);
  EXPECT_FALSE(menuLoader);
  EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
  EXPECT_TRUE(engine.find("Keep"));
  EXPECT_TRUE(engine.find("Level"));
  EXPECT_EQ(Loader::Instance->object().name(), "Level");

  // A scene that cannot load leaves the current one standing.
  log::Capture capture;
  // The active index is 1, so this asks for 2, the Broken scene.
  callOperation(*Loader::Instance, "Next");
  engine.frame(1.0 / 60);
  EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
  EXPECT_TRUE(engine.find("Level"));
  EXPECT_EQ(capture.messages().size(), 1u);

  ASSERT_TRUE(scenes.loadSceneNow(0).ok());
  // One awake from each load of First. The surviving Keep is not woken again by the scene changes.
  EXPECT_EQ(test::Survivor::awakes, 2);  // the first scene's copy survives beside the new one
}

}  // namespace
}  // namespace lamplight
