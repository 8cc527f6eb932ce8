#include "game/levels/LevelCatalog.h"

#include "game/match/Role.h"
#include "platform/scene_io/SceneManager.h"

namespace lamplight {
namespace {

constexpr const char* kCatalogFile = "levels/catalog.json";

std::vector<LevelInfo> readRole(const Json& list, const Assets& assets, ReadContext& context) {
  if (!list.is_array()) context.fail("expected an array of levels");
  std::vector<LevelInfo> levels;
  for (size_t i = 0; i < list.size(); ++i) {
    auto item = context.at(i);
    const Json& entry = list[i];
    if (!entry.is_object()) context.fail("expected a level: {\"title\", \"briefing\", \"template\"}");
    LevelInfo level;
    for (auto& [key, value] : entry.items()) {
      auto scope = context.at(key);
      if (key == "title") readField(value, level.title, context);
      else if (key == "briefing") readField(value, level.briefing, context);
      else if (key == "template") readField(value, level.source, context);
      else context.fail("unknown key \"" + key + "\" of a level");
    }
    if (level.title.empty()) context.fail("a level needs a \"title\"");
    if (level.briefing.empty()) context.fail("a level needs a \"briefing\"");
    auto scope = context.at("template");
    if (!assets.templateExists(level.source)) context.fail("no template named \"" + level.source + "\"");
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace

LevelCatalog::LevelCatalog(Engine& engine) : LevelCatalog(engine.service<SceneManager>().assets()) {}

LevelCatalog::LevelCatalog(const Assets& assets) { read(assets); }

void LevelCatalog::read(const Assets& assets) {
  try {
    const Json catalog = assets.readJson(kCatalogFile);
    ReadContext context(kCatalogFile, nullptr);
    if (!catalog.is_object()) context.fail("expected an object with \"hider\" and \"seeker\"");
    for (auto& [key, value] : catalog.items()) {
      auto scope = context.at(key);
      if (key == "hider") hider_ = readRole(value, assets, context);
      else if (key == "seeker") seeker_ = readRole(value, assets, context);
      else context.fail("unknown key \"" + key + "\" (a catalog lists \"hider\" and \"seeker\" levels)");
    }
    if (hider_.empty() || seeker_.empty()) context.fail("each role needs at least one level");
  } catch (const LoadError& e) {
    hider_.clear();
    seeker_.clear();
    error_ = e.what();
  }
}

const std::vector<LevelInfo>* LevelCatalog::levels(int role) const {
  if (role == match::kHiderRole) return &hider_;
  if (role == match::kSeekerRole) return &seeker_;
  return nullptr;
}

std::string LevelCatalog::check(SceneManager& scenes) const {
  if (!error_.empty()) return error_;
  for (const auto* levels : {&hider_, &seeker_})
    for (const LevelInfo& level : *levels)
      if (auto problem = scenes.validateTemplate(level.source); !problem.empty()) return problem;
  return "";
}

int LevelCatalog::count(int role) const {
  const auto* list = levels(role);
  return list ? static_cast<int>(list->size()) : 0;
}

const LevelInfo* LevelCatalog::level(int role, int number) const {
  const auto* list = levels(role);
  if (!list || number < 1 || number > static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(number - 1)];
}

}  // namespace lamplight
