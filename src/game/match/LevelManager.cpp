#include "game/match/LevelManager.h"

#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/shell/TutorialSteps.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

using namespace match;

void LevelManager::describe(Describer<LevelManager>& d) {
  d.field("HiderLevels", &LevelManager::HiderLevels)
      .field("SeekerLevels", &LevelManager::SeekerLevels)
      .field("Player", &LevelManager::Player)
      .field("respawnPlayer", &LevelManager::respawnPlayer)
      .field("playerSpawns", &LevelManager::playerSpawns)
      .field("testLevel", &LevelManager::testLevel)
      .field("testLevelNum", &LevelManager::testLevelNum);
}

int LevelManager::levelCount(int role) const {
  if (role == kHiderRole) return static_cast<int>(HiderLevels.size());
  if (role == kSeekerRole) return static_cast<int>(SeekerLevels.size());
  return 0;
}

void LevelManager::start() {
  auto& prefs = Preferences::Instance();
  // The tutorial scene sets itself up.
  if (tutorialRunning()) return;

  const int role = prefs.GameState();
  if (role != kHiderRole && role != kSeekerRole) return;
  const bool seeker = role == kSeekerRole;
  if (testLevel) {
    curLevel_ = testLevelNum;
    seeker ? prefs.setSeekerLevel(testLevelNum) : prefs.setHiderLevel(testLevelNum);
  } else {
    curLevel_ = seeker ? prefs.SeekerLevel() : prefs.HiderLevel();
  }

  // A saved level beyond the scene's lists (a level removed from the data) must not
  // read past them: the match opens without a level and says why.
  const size_t index = static_cast<size_t>(curLevel_ - 1);
  if (Player && respawnPlayer) {
    if (curLevel_ >= 1 && index < playerSpawns.size() && playerSpawns[index]) {
      const Transform& spawn = playerSpawns[index]->transform();
      Player->transform().setPosition(spawn.position());
      Player->transform().setRotation(spawn.rotation());
    } else {
      log::warn("level {} has no spawn point", curLevel_);
    }
  }
  const auto& levels = seeker ? SeekerLevels : HiderLevels;
  if (curLevel_ >= 1 && index < levels.size() && levels[index])
    levels[index]->setActive(true);
  else
    log::warn("level {} has no level object", curLevel_);

  log::line("level " + std::to_string(seeker ? prefs.SeekerLevel() : prefs.HiderLevel()));
}

}  // namespace lamplight
