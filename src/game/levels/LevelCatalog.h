#pragma once

#include "platform/core/Engine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lamplight {

class Assets;
class SceneManager;

// One level as the menus and the match see it.
struct LevelInfo {
  std::string title;     // the place, as the level selection names it ("The Family House")
  std::string briefing;  // the text shown before the level starts
  std::string file;      // its level file, from the assets folder ("levels/hider/01-house.level")
  glm::vec3 spawn{0.0f};     // where the player starts, in the level
  float spawnHeading = 0.0f;  // degrees, 0 along +z
  glm::vec2 extent{0.0f};     // the plan's size in metres along x and z, centred on the origin
};

// The levels of both roles in play order, read once from levels/catalog.json in the
// assets folder and the level files it names: the one list the match builds its
// levels from and the menus count, name and brief them by. Level n of a role is
// level(role, n), n from 1; the roles are the saved ones (0 hider, 1 seeker).
//
//   auto& catalog = engine.service<LevelCatalog>();
//   for (int n = 1; n <= catalog.count(role); ++n) show(catalog.level(role, n)->title);
class LevelCatalog : public Service {
 public:
  // Reads the catalog of the assets folder the SceneManager has open. The levels'
  // contents are made from their files when first asked for, so the assets must
  // outlive the catalog.
  explicit LevelCatalog(Engine& engine);
  explicit LevelCatalog(const Assets& assets);
  ~LevelCatalog() override;

  // "" when the catalog read well, else one line naming the file, the line or place
  // in it and the problem; a catalog that failed to read lists no level.
  const std::string& error() const { return error_; }

  // The number of levels of a role; 0 for any other role value.
  int count(int role) const;
  // Level `number` of a role, or nullptr when the role has no such level.
  const LevelInfo* level(int role, int number) const;
  // The object entry the level builds from (see expandLevel); level(role, number) must
  // exist. A level whose templates cannot be read logs why and gives a null entry.
  const nlohmann::json& content(int role, int number) const;

  // Builds every level once, without waking anything, and takes it down again, so a
  // broken level stops the program at start rather than in the middle of a run. The
  // catalog's error, the first level's error, or "".
  std::string check(SceneManager& scenes) const;

 private:
  struct Entry;
  void read(const Assets& assets);
  const std::vector<Entry>* entries(int role) const;
  const nlohmann::json& expanded(const Entry& entry) const;

  const Assets& assets_;
  std::vector<Entry> hider_;
  std::vector<Entry> seeker_;
  std::string error_;
};

}  // namespace lamplight
