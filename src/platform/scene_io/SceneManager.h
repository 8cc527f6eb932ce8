#pragma once

#include "platform/core/Engine.h"
#include "platform/scene_io/Assets.h"
#include "platform/scene_io/SceneLoader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lamplight {

// Scenes by name or build index. A load asked for during a frame happens at its end
// (after queued destroys) and replaces every root object not marked to survive loads;
// the new scene is built completely before anything is replaced, so a scene that
// fails to load leaves the current one standing.
class SceneManager : public Service {
 public:
  explicit SceneManager(Engine& engine);

  // Opens the assets folder (reads build.json); an error text or "".
  std::string open(const std::filesystem::path& assetsRoot);
  const Assets& assets() const { return assets_; }

  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // By name also a scene file outside the build order, whose build index is then -1;
  // loads asked for during a frame go by the build order only.
  LoadResult loadSceneNow(std::string_view name);
  LoadResult loadSceneNow(int buildIndex);
  // A scene from text, for fixtures; its build index is -1.
  LoadResult loadSceneText(std::string_view json, const std::string& label = "<scene text>");

  int activeSceneBuildIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  int sceneCount() const { return static_cast<int>(assets_.scenes().size()); }

  // A template's object, awake and enabled on return; nullptr (logged) if it cannot load.
  Object* instantiate(std::string_view templateName, Object* parent = nullptr);
  // Builds every scene of the build order without waking anything; the first error or "".
  std::string validateAll();
  // An object entry held in memory (see SceneLoader::buildEntry), built and released
  // like a template; nullptr (logged) if it cannot load.
  Object* instantiate(const Json& entry, Object* parent, const std::string& label);
  // Builds such an entry without waking anything and takes it down again; its error or "".
  std::string validateEntry(const Json& entry, const std::string& label);

 private:
  LoadResult replaceWith(LoadResult built, int index, std::string name);

  Engine& engine_;
  Assets assets_;
  SceneLoader loader_{engine_, assets_};
  std::optional<int> requested_;
  int activeIndex_ = -1;
  std::string activeName_;
};

}  // namespace lamplight
