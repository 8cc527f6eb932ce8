/*
 * Hands one level's tuning to the match singletons when the level starts. The time goes to Timer
 * in both roles; after that a hider level passes on its detect area and a seeker level its numbers
 * for the hider bots. A singleton that is absent is skipped.
 */
#include "game/match/LevelMechanism.h"

#include "game/bots/HiderBotManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/Role.h"
#include "game/match/Timer.h"
#include "game/progress/Preferences.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

using namespace match;

void LevelMechanism::describe(Describer<LevelMechanism>& d) {
  d.field("TimeInSeconds", &LevelMechanism::TimeInSeconds)
      .field("NoOfTimeHiderChangePos", &LevelMechanism::NoOfTimeHiderChangePos)
      .field("NoOfHidertoWin", &LevelMechanism::NoOfHidertoWin)
      .field("PlayerDetectArea", &LevelMechanism::PlayerDetectArea);
}

void LevelMechanism::start() {
  const int role = Preferences::Instance().GameState();
  // Without a known role nothing is written, not even the time.
  if (role != kHiderRole && role != kSeekerRole) return;
  if (Timer::Instance) Timer::Instance->totalTime = TimeInSeconds;
  if (role == kHiderRole && PlayerDetectArea && HideAndSeekManager::Instance)
    HideAndSeekManager::Instance->PlayerDetectArea = PlayerDetectArea;
  if (role == kSeekerRole && HiderBotManager::Instance) {
    HiderBotManager::Instance->noOfHidersToWin = NoOfHidertoWin;
    HiderBotManager::Instance->CurrentChangeCountAllow = NoOfTimeHiderChangePos;
  }
}

}  // namespace lamplight
