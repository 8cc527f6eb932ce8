/*
 * Builds a level from the catalog when its own object wakes, then gives the counter text to the
 * level's HiderBotManager, if there is one.
 */
#include "game/levels/LevelContent.h"

#include "game/bots/HiderBotManager.h"
#include "game/levels/LevelCatalog.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/SceneManager.h"

namespace lamplight {

void LevelContent::awake() {
  auto& catalog = engine().service<LevelCatalog>();
  const LevelInfo* info = catalog.level(role, number);
  // A role or number the catalog lacks builds nothing.
  if (!info) return;
  Object* level = engine().service<SceneManager>().instantiate(catalog.content(role, number), &object(), info->file);
  if (!level) return;
  if (auto* hiders = level->getComponentInChildren<HiderBotManager>(true)) hiders->CountText = FindCounterText;
}

}  // namespace lamplight
