/*
 * Checks the routes between scenes: which ones are in the build order, how long the splash and
 * loading scenes last, and which scene follows. The timed tests sample just before and just after
 * the expected moment, so a change to those durations has to be matched here.
 */
#include "MenuFixture.h"

#include "game/shell/SceneNames.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace lamplight {
namespace {

using testing::MenuTest;

class SceneFlow : public MenuTest {};

TEST_F(SceneFlow, EverySceneTheGameOpensIsInTheBuildOrderAndLoads) {
  const Assets& assets = engine.service<SceneManager>().assets();
  for (std::string_view name : scenes::kAll) EXPECT_TRUE(assets.sceneIndex(name)) << name;
  // The ad manager's start-up scene opens the game and moves on to the splash.
  ASSERT_GE(assets.scenes().size(), 2u);
  EXPECT_EQ(assets.scenes()[0], "Startup");
  EXPECT_EQ(assets.scenes()[1], scenes::kSplash);
  EXPECT_EQ(engine.service<SceneManager>().validateAll(), "");

  // No scene is named but through the list: a literal handed to a load anywhere in
  // the game's code would escape the check above.
  const std::regex literalLoad(R"(loadScene(Now)?\(\s*")");
  const auto source = std::filesystem::path(LAMPLIGHT_SOURCE_ASSETS).parent_path() / "src" / "game";
  int files = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Matches either call when a quote follows the bracket, even across a line break; a call given
    // a constant from the scenes list passes.
    EXPECT_FALSE(std::regex_search(text.str(), literalLoad)) << entry.path();
    ++files;
  }
  // A wrong or empty folder would give the loop nothing to object to, so a minimum number of files
  // must have been read.
  EXPECT_GT(files, 10);
}

TEST_F(SceneFlow, SplashOpensTheMainMenuAfterOneSecond) {
  load(scenes::kSplash);
  // With load()'s frame this is 55 frames of the 60 in a second; the next 12 make 67 and pass it.
  advance(0.9);
  EXPECT_EQ(sceneName(), scenes::kSplash);
  advance(0.2);
  EXPECT_EQ(sceneName(), scenes::kMainMenu);
}

TEST_F(SceneFlow, LoadingBarFillsInOneSecondThenOpensTheTutorialUntilItIsFinished) {
  struct Case {
    int tutorial;
    std::string_view next;
  };
  // Only a finished tutorial (exactly 1) leads to the match.
  for (const Case c : {Case{0, scenes::kTutorialScene}, Case{1, scenes::kGamePlay}, Case{2, scenes::kTutorialScene},
                       Case{-1, scenes::kTutorialScene}}) {
    SCOPED_TRACE(c.tutorial);
    Preferences::Instance().setTutorial(c.tutorial);
    // Starts from stopped time, as a paused match leaves it, so the scene has to restart the clock
    // itself.
    engine.clock().setTimeScale(0.0f);
    load(scenes::kLoadingScene);
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    // This pointer belongs to the loading scene, so it is used only before the next scene opens.
    auto* bar = named("Fill")->getComponent<Image>();
    advance(0.5);
    EXPECT_GT(bar->fillAmount, 0.3f);
    EXPECT_LT(bar->fillAmount, 0.8f);
    EXPECT_EQ(sceneName(), scenes::kLoadingScene);
    advance(0.6);
    EXPECT_EQ(sceneName(), c.next);
  }
}

TEST_F(SceneFlow, TheDemoBoardStaysLoadableByNameOutsideTheBuildOrder) {
  auto& manager = engine.service<SceneManager>();
  EXPECT_FALSE(manager.assets().sceneIndex("Demo"));
  auto result = manager.loadSceneNow("Demo");
  ASSERT_TRUE(result.ok()) << result.error;
  // A scene outside the build order has no index and reports -1.
  EXPECT_EQ(manager.activeSceneBuildIndex(), -1);
  EXPECT_FALSE(manager.loadSceneNow("../scenes/Demo").ok());
}

}  // namespace
}  // namespace lamplight
