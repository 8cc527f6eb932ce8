#include "game/match/LevelManager.h"

#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/shell/TutorialSteps.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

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

  // A saved level outside the scene's levels (0, negative, a level since removed)
  // would open a match in empty space that still pays out: the nearest level is
  // played, and saved, instead, with one warning.
  const auto& levels = seeker ? SeekerLevels : HiderLevels;
  const int count = static_cast<int>(levels.size());
  if (count > 0 && (curLevel_ < 1 || curLevel_ > count)) {
    const int nearest = std::clamp(curLevel_, 1, count);
    log::warn("saved level {} is not one of the {} levels; playing level {}", curLevel_, count, nearest);
    curLevel_ = nearest;
    seeker ? prefs.setSeekerLevel(nearest) : prefs.setHiderLevel(nearest);
  }
  // Spawn points may still be fewer than the levels.
  const size_t index = static_cast<size_t>(std::max(curLevel_, 1) - 1);
  if (Player && respawnPlayer) {
    if (curLevel_ >= 1 && index < playerSpawns.size() && playerSpawns[index]) {
      const Transform& spawn = playerSpawns[index]->transform();
      Player->transform().setPosition(spawn.position());
      Player->transform().setRotation(spawn.rotation());
    } else {
      log::warn("level {} has no spawn point", curLevel_);
    }
  }
  if (curLevel_ >= 1 && index < levels.size() && levels[index])
    levels[index]->setActive(true);
  else
    log::warn("level {} has no level object", curLevel_);

  log::line("level " + std::to_string(seeker ? prefs.SeekerLevel() : prefs.HiderLevel()));
}

}  // namespace lamplight
