// A headless run draws nothing, so it skips the work only drawing needs (the view
// cones' fans among it). The match must not notice: played by the autopilot from the
// same seed, a match that a renderer collects every frame, as a window does, and one
// that nobody draws see the same catches at the same frames and end alike.
#include "game/autopilot/Autopilot.h"
#include "game/bots/HiderAI.h"
#include "game/bots/SeekerBotAI.h"
#include "game/match/GameManager.h"
#include "game/progress/Preferences.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"
#include "support/AssetsDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMostFrames = 150 * 60;  // longer than any first level, countdown included

struct Played {
  std::vector<std::string> catches;  // "frame: who", in order
  int endFrame = -1;
  bool won = false;
  bool lost = false;
  glm::vec3 seekerAt{0.0f};  // where the seeker bot stood at the end (hider role)
};

// The first level of `role`, from a fresh record, to its result.
Played playFirstLevel(int role, bool drawn) {
  testing::TempDir dir;
  Preferences::useStore(std::make_shared<Store>(dir.path()));
  auto& prefs = Preferences::Instance();
  prefs.setTutorial(1);
  prefs.setGameState(role);
  prefs.setSeekerLevel(1);
  prefs.setHiderLevel(1);

  Played played;
  {
    Engine engine(Engine::Options{true, 11});
    auto& scenes = engine.service<SceneManager>();
    EXPECT_EQ(scenes.open(test::assetsDir()), "");
    EXPECT_TRUE(scenes.loadSceneNow("GamePlay").ok());
    engine.service<Autopilot>().enable();
    std::vector<bool> caught;
    bool playerCaught = false;
    for (int frame = 0; frame < kMostFrames; ++frame) {
      engine.frame(kFrame);
      if (drawn) engine.service<Renderer>().collectFrame();
      const auto hiders = engine.findObjectsOfType<HiderAI>();
      caught.resize(hiders.size(), false);
      for (size_t i = 0; i < hiders.size(); ++i)
        if (hiders[i]->isCaptured && !caught[i]) {
          caught[i] = true;
          played.catches.push_back(std::to_string(frame) + ": hider " + std::to_string(i));
        }
      if (SeekerBotAI::Instance && SeekerBotAI::Instance->isCaptured && !playerCaught) {
        playerCaught = true;
        played.catches.push_back(std::to_string(frame) + ": the player");
      }
      const GameManager& game = *GameManager::Instance;
      if (game.isCompleted || game.isOver) {
        played.endFrame = frame;
        played.won = game.isCompleted;
        played.lost = game.isOver;
        if (SeekerBotAI::Instance) played.seekerAt = SeekerBotAI::Instance->transform().position();
        break;
      }
    }
  }
  Preferences::useStore(nullptr);
  return played;
}

TEST(UndrawnMatch, PlaysAsTheDrawnOne) {
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  for (int role : {1, 0}) {
    SCOPED_TRACE(role == 1 ? "seeker" : "hider");
    const Played drawn = playFirstLevel(role, true);
    ASSERT_GE(drawn.endFrame, 0) << "the match did not end";
    // The seeker pilot wins by its cone's catches, so the cones had work to do.
    if (role == 1) {
      EXPECT_FALSE(drawn.catches.empty());
    }
    const Played undrawn = playFirstLevel(role, false);
    EXPECT_EQ(undrawn.catches, drawn.catches);
    EXPECT_EQ(undrawn.endFrame, drawn.endFrame);
    EXPECT_EQ(undrawn.won, drawn.won);
    EXPECT_EQ(undrawn.lost, drawn.lost);
    EXPECT_EQ(undrawn.seekerAt, drawn.seekerAt);
  }
}

}  // namespace
}  // namespace lamplight
