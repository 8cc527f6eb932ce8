/*
 * Loads the levels of both roles and serves them by role and number. The constructor parses the
 * catalog and each level file it names into an Entry; the object tree is expanded from the parsed
 * file on first request and then kept there. The lists change only during construction, so
 * pointers and references handed out stay valid as long as the catalog lives. A load failure
 * empties both lists and leaves its message in error_.
 */
#include "game/levels/LevelCatalog.h"

#include "game/levels/LevelExpansion.h"
#include "game/levels/LevelFile.h"
#include "game/match/Role.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace lamplight {

struct LevelCatalog::Entry {
  LevelInfo info;
  LevelFile level;
  // Expanded when first asked for: a launch plays one level, not twenty.
  mutable std::optional<Json> content;
};

namespace {

constexpr const char* kCatalogFile = "levels/catalog.json";

std::string readText(const Assets& assets, const std::string& relative) {
  std::string error;
  auto full = assets.resolve(relative, error);
  if (!full) throw LoadError(error);
  std::ifstream in(*full, std::ios::binary);
  if (!in) throw LoadError(relative + ": cannot read file " + full->string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

LevelCatalog::LevelCatalog(Engine& engine) : LevelCatalog(engine.service<SceneManager>().assets()) {}

LevelCatalog::LevelCatalog(const Assets& assets) : assets_(assets) { read(assets); }

// Defined here because Entry is incomplete in the header and the vectors need the whole type to
// destroy it.
LevelCatalog::~LevelCatalog() = default;

void LevelCatalog::read(const Assets& assets) {
  try {
    const Json catalog = assets.readJson(kCatalogFile);
    ReadContext context(kCatalogFile, nullptr);
    if (!catalog.is_object()) context.fail("expected an object with \"hider\" and \"seeker\"");
    for (auto& [key, value] : catalog.items()) {
      auto scope = context.at(key);
      if (key != "hider" && key != "seeker")
        context.fail("unknown key \"" + key + "\" (a catalog lists \"hider\" and \"seeker\" levels)");
      const int role = key == "hider" ? match::kHiderRole : match::kSeekerRole;
      std::vector<std::string> files;
      // The order in the file is the play order: the first name becomes level 1.
      readField(value, files, context);
      for (size_t i = 0; i < files.size(); ++i) {
        auto item = context.at(i);
        const std::string file = "levels/" + files[i];
        LevelFile level;
        try {
          level = parseLevelFile(readText(assets, file), file);
        } catch (const LevelFileError& e) {
          // Rethrown as LoadError so that the outer catch handles a malformed level like an
          // unreadable one.
          throw LoadError(e.what());
        }
        if (level.role != role) context.fail(file + " is a level of the other role");
        // Built before level is moved into the entry, since it reads the title, the spawn and the
        // plan's size from it.
        LevelInfo info{level.title, level.briefing, file, planToWorld(level, level.spawn), level.spawnHeading,
                       {static_cast<float>(level.width()), static_cast<float>(level.depth())}};
        Entry entry{std::move(info), std::move(level), std::nullopt};
        (role == match::kHiderRole ? hider_ : seeker_).push_back(std::move(entry));
      }
    }
    // Also catches a role whose key is absent, as its list is still empty here.
    if (hider_.empty() || seeker_.empty()) context.fail("each role needs at least one level");
  } catch (const LoadError& e) {
    hider_.clear();
    seeker_.clear();
    error_ = e.what();
  }
}

std::string LevelCatalog::check(SceneManager& scenes) const {
  if (!error_.empty()) return error_;
  for (const auto* list : {&hider_, &seeker_})
    for (const Entry& entry : *list)
      try {
        // Expanding fills the entry's cache, so a level that was checked is not expanded again
        // when it is played.
        if (auto problem = scenes.validateEntry(expanded(entry), entry.info.file); !problem.empty()) return problem;
      } catch (const LoadError& e) {
        return e.what();
      }
  return "";
}

const std::vector<LevelCatalog::Entry>* LevelCatalog::entries(int role) const {
  if (role == match::kHiderRole) return &hider_;
  if (role == match::kSeekerRole) return &seeker_;
  return nullptr;
}

int LevelCatalog::count(int role) const {
  const auto* list = entries(role);
  return list ? static_cast<int>(list->size()) : 0;
}

const LevelInfo* LevelCatalog::level(int role, int number) const {
  const auto* list = entries(role);
  if (!list || number < 1 || number > static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(number - 1)].info;
}

const Json& LevelCatalog::expanded(const Entry& entry) const {
  // If expandLevel throws, the cache stays empty and the next request tries again.
  if (!entry.content) entry.content = expandLevel(entry.level, assets_);
  return *entry.content;
}

const Json& LevelCatalog::content(int role, int number) const {
  const Entry& entry = (*entries(role))[static_cast<size_t>(number - 1)];
  try {
    return expanded(entry);
  } catch (const LoadError& e) {
    // The start-up check stops a launch on this; a level that breaks later builds nothing.
    log::error("{}", e.what());
    // Static, so the returned reference outlives the call.
    static const Json nothing;
    return nothing;
  }
}

}  // namespace lamplight
