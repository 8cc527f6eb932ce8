/*
 * Connects the bots to the match by implementing MatchLink on top of the two manager singletons.
 * Each call looks up the current Instance afresh instead of keeping a pointer, so the same link
 * goes on working when another scene brings new managers. With no manager present, questions
 * answer nullptr or false and commands do nothing.
 */
#include "game/match/BotsLink.h"

#include "game/bots/MatchLink.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"

namespace lamplight {

namespace {

// Answers the bots from the match's managers of the scene that runs.
class ManagersLink : public MatchLink {
 public:
  Object* seekPlayer() const override {
    return HideAndSeekManager::Instance ? HideAndSeekManager::Instance->currentSeekPlayer.get() : nullptr;
  }
  Object* hiderPlayer() const override {
    return HideAndSeekManager::Instance ? HideAndSeekManager::Instance->currentHiderPlayer.get() : nullptr;
  }
  // Turns false as soon as either ending is flagged, before its result panel is shown.
  bool inPlay() const override {
    const GameManager* game = GameManager::Instance.get();
    return game && !game->isCompleted && !game->isOver;
  }

  void levelComplete() override {
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
  }
  void gameOver() override {
    if (GameManager::Instance) GameManager::Instance->GameOver();
  }
  void resetAllAxis() override {
    if (GameManager::Instance) GameManager::Instance->ResetAllAxis();
  }
  void showRegainPrompt() override {
    if (HideAndSeekManager::Instance) HideAndSeekManager::Instance->ShowRegainPropmt();
  }
  void enablePlayerDetectArea() override {
    if (HideAndSeekManager::Instance) HideAndSeekManager::Instance->EnablePlayerDetectArea();
  }
  void disablePlayerDetectArea() override {
    if (HideAndSeekManager::Instance) HideAndSeekManager::Instance->DisablePlayerDetectArea();
  }
};

}  // namespace

void installBotsLink() {
  // Static, so the link outlives this call.
  static ManagersLink link;
  MatchLink::install(link);
}

}  // namespace lamplight
