#include "game/monkey/Invariants.h"

#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/Role.h"
#include "game/menus/KeyPressPaused.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/SceneManager.h"

#include <climits>
#include <cstdlib>

namespace lamplight {
namespace {

// A change of more than half the range between two looks is no reward or price.
constexpr long long kWrapJump = INT_MAX / 2;

std::optional<std::string> outside(const char* what, int value, int count) {
  if (value >= 1 && value <= count) return std::nullopt;
  return std::string(what) + " " + std::to_string(value) + " outside 1.." + std::to_string(count);
}

bool shown(const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void Invariants::startingCoins(int coins) {
  coinFloor_ = coins < 0 ? coins : 0;
  lastCoins_ = coins;
}

void Invariants::timeScaleKeyPressed(Engine& engine, Key key) {
  // The digit keys are read only where a KeyPressPaused is; elsewhere they do nothing.
  if (engine.findObjectOfType<KeyPressPaused>()) keyHoldsScale_ = key != Key::Alpha0;
}

std::optional<std::string> Invariants::check(Engine& engine) {
  if (auto broken = checkProgress(engine)) return broken;
  return checkMatch(engine);
}

std::optional<std::string> Invariants::checkProgress(Engine& engine) {
  const Preferences& prefs = Preferences::Instance();
  const int coins = prefs.Coins();
  if (coins < coinFloor_) return "coins " + std::to_string(coins) + " below " + std::to_string(coinFloor_);
  if (lastCoins_ && std::llabs(static_cast<long long>(coins) - *lastCoins_) > kWrapJump)
    return "coins went from " + std::to_string(*lastCoins_) + " to " + std::to_string(coins) + " at once (a wrap)";
  lastCoins_ = coins;

  // The catalog is read once a run: every launch plays the same assets.
  if (!levelCounts_) {
    const auto& catalog = engine.service<LevelCatalog>();
    levelCounts_ = {catalog.count(match::kHiderRole), catalog.count(match::kSeekerRole)};
  }
  const auto [hiders, seekers] = *levelCounts_;
  if (auto broken = outside("hider level", prefs.HiderLevel(), hiders)) return broken;
  if (auto broken = outside("hider unlock", prefs.HiderLevelUnlock(), hiders)) return broken;
  if (auto broken = outside("seeker level", prefs.SeekerLevel(), seekers)) return broken;
  if (auto broken = outside("seeker unlock", prefs.SeekerLevelUnlock(), seekers)) return broken;
  if (prefs.Tutorial() != 0 && prefs.Tutorial() != 1) return "tutorial flag " + std::to_string(prefs.Tutorial());
  if (!prefs.saved()) return "the last save did not reach the file";
  return std::nullopt;
}

std::optional<std::string> Invariants::checkMatch(Engine& engine) {
  GameManager* game = GameManager::Instance.get();
  if (game && Ref<GameManager>(game).handleId() != match_) {
    match_ = Ref<GameManager>(game).handleId();
    shownComplete_ = shownOver_ = false;
  }
  if (game) {
    shownComplete_ = shownComplete_ || shown(game->pnLevelComplete);
    shownOver_ = shownOver_ || shown(game->pnGameOver);
    if (shownComplete_ && shownOver_) return "one match showed both endings, level complete and game over";
  }

  // A scene sets its time scale as it starts, in the frame after the one that loaded it.
  const std::string& scene = engine.service<SceneManager>().activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    return std::nullopt;
  }
  // A slower speed set by key lasts, from scene to scene, until something sets 1 again.
  const float scale = engine.clock().timeScale();
  if (scale == 1.0f) keyHoldsScale_ = false;
  const bool held = keyHoldsScale_ || (game && game->holdsTime());
  if (!held && scale != 1.0f)
    return "time scale " + std::to_string(scale) + " with no pause, briefing or time-scale key holding it";
  return std::nullopt;
}

}  // namespace lamplight
