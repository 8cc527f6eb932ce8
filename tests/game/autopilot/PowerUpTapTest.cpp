#include "game/match/MatchFixture.h"

#include "game/autopilot/Autopilot.h"
#include "game/bots/SeekerBotAI.h"
#include "game/match/HideAndSeekManager.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

#include <cstdlib>
#include <sstream>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::MatchTest;

fs::path assetsRoot() {
  const char* given = std::getenv("LAMPLIGHT_ASSETS");
  return given ? fs::path(given) : fs::path(LAMPLIGHT_SOURCE_ASSETS);
}

class AutopilotMatch : public MatchTest {
 protected:
  void openGamePlay() {
    auto& scenes = engine.service<SceneManager>();
    ASSERT_EQ(scenes.open(assetsRoot()), "");
    std::ifstream in(assetsRoot() / "scenes/GamePlay.json");
    std::stringstream text;
    text << in.rdbuf();
    auto result = scenes.loadSceneText(text.str(), "scenes/GamePlay.json");
    ASSERT_TRUE(result.ok()) << result.error;
  }
};

// With the balance for it, a hider pilot that sees the seeker coming taps the panel
// open and then the freeze button, as a finger would, and pays for it.
TEST_F(AutopilotMatch, AHiderWithCoinsFreezesTheSeekerComingItsWay) {
  Preferences::Instance().setGameState(0);
  Preferences::Instance().setCoins(2000);
  ASSERT_NO_FATAL_FAILURE(openGamePlay());
  engine.service<Autopilot>().enable();
  advance(7.5);  // hiding has started
  auto& seeker = *SeekerBotAI::Instance;
  ASSERT_FALSE(seeker.frozen());
  // The seeker, held still, 4 m from the player and looking away from it.
  const Transform& player = HideAndSeekManager::Instance->currentHiderPlayer->transform();
  seeker.canMove = false;
  seeker.getComponent<NavMeshAgent>()->setEnabled(false);
  const glm::vec3 away = player.forward() * glm::vec3(1, 0, 1);
  seeker.transform().setPosition(player.position() - glm::normalize(away) * 4.0f);
  seeker.transform().lookAt(seeker.transform().position() - away);
  log::Capture log;
  advance(2.0);
  EXPECT_TRUE(seeker.frozen());
  EXPECT_TRUE(log.contains("Freeze: the seeker stands still"));
  EXPECT_EQ(Preferences::Instance().Coins(), 2000 - GameManager::Instance->FreezePrice);
}

}  // namespace
}  // namespace lamplight
