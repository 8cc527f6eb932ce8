#include "game/menus/MissionUI.h"

#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TutorialSteps.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Text.h"

namespace lamplight {
namespace {

std::vector<std::string> briefings(const LevelCatalog& catalog, int role) {
  std::vector<std::string> texts;
  for (int n = 1; n <= catalog.count(role); ++n) texts.push_back(catalog.level(role, n)->briefing);
  return texts;
}

// The text for a 1-based level, or nothing when the list has none for it.
const std::string* textFor(const std::vector<std::string>& texts, int level) {
  if (level < 1 || static_cast<size_t>(level) > texts.size() || texts[level - 1].empty()) return nullptr;
  return &texts[level - 1];
}

}  // namespace

void MissionUI::describe(Describer<MissionUI>& d) {
  d.field("txtMission", &MissionUI::txtMission)
      .field("panelMission", &MissionUI::panelMission)
      .field("Hidermissions", &MissionUI::Hidermissions)
      .field("Seekermissions", &MissionUI::Seekermissions);
  d.operation("btnCloseBriefing", &MissionUI::btnCloseBriefing);
}

void MissionUI::awake() {
  const auto& catalog = engine().service<LevelCatalog>();
  if (Hidermissions.empty()) Hidermissions = briefings(catalog, match::kHiderRole);
  if (Seekermissions.empty()) Seekermissions = briefings(catalog, match::kSeekerRole);
}

void MissionUI::start() {
  if (tutorialRunning()) return;
  if (panelMission) panelMission->setActive(true);
  hold(true);
  const auto& prefs = Preferences::Instance();
  const std::string* text = nullptr;
  if (prefs.GameState() == match::kHiderRole) text = textFor(Hidermissions, prefs.HiderLevel());
  else if (prefs.GameState() == match::kSeekerRole) text = textFor(Seekermissions, prefs.SeekerLevel());
  // A level without a text of its own keeps the scene's.
  if (text && txtMission) txtMission->text = *text;
}

void MissionUI::btnCloseBriefing() {
  SoundManager::clickIfPresent();
  hold(false);
  if (panelMission) panelMission->setActive(false);
}

void MissionUI::hold(bool still) {
  // Through the match's holds, so that closing the briefing under the pause panel
  // leaves the match paused, and resuming under the briefing leaves it still.
  if (auto* game = GameManager::Instance.get()) {
    still ? game->holdTime(GameManager::TimeHold::Briefing) : game->releaseTime(GameManager::TimeHold::Briefing);
  } else {
    engine().clock().setTimeScale(still ? 0.0f : 1.0f);
  }
}

}  // namespace lamplight
