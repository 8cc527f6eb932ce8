/*
 * Swaps scenes and places single templates or entries in the running one. loadScene only records a
 * request, which the scene-load phase carries out; loadSceneNow builds at once. Scene loads end in
 * replaceWith, which takes the finished new roots while they are still held, removes the old ones
 * and then releases the new.
 */
#include "platform/scene_io/SceneManager.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace lamplight {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  engine_.onPhase(frame::kSceneLoads, [this] {
    if (!requested_) return;
    const int index = *requested_;
    // Cleared before loading, so a loadScene call made by a hook during the load is kept for the
    // next time this phase runs.
    requested_.reset();
    if (auto result = loadSceneNow(index); !result.ok()) log::error("{}", result.error);
  });
}

std::string SceneManager::open(const std::filesystem::path& assetsRoot) { return assets_.open(assetsRoot); }

void SceneManager::loadScene(std::string_view name) {
  auto index = assets_.sceneIndex(name);
  if (!index) {
    log::error("scene \"{}\" is not in the build order", name);
    return;
  }
  // A later request before the phase runs overwrites this one.
  requested_ = *index;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("no scene at build index {}", buildIndex);
    return;
  }
  requested_ = buildIndex;
}

LoadResult SceneManager::loadSceneNow(std::string_view name) {
  if (auto index = assets_.sceneIndex(name)) return loadSceneNow(*index);
  // Scenes kept out of the build order (the demo board) still open by name.
  if (assets_.sceneFileExists(name))
    return replaceWith(loader_.buildFile(Assets::sceneFile(name)), -1, std::string(name));
  return {"scene \"" + std::string(name) + "\" is not in the build order", {}};
}

LoadResult SceneManager::loadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {"no scene at build index " + std::to_string(buildIndex), {}};
  const std::string& name = assets_.scenes()[static_cast<size_t>(buildIndex)];
  return replaceWith(loader_.buildFile(Assets::sceneFile(name)), buildIndex, name);
}

LoadResult SceneManager::loadSceneText(std::string_view json, const std::string& label) {
  // -1 stands for a scene outside the build order.
  return replaceWith(loader_.buildText(json, label), -1, label);
}

LoadResult SceneManager::replaceWith(LoadResult built, int index, std::string name) {
  // The new scene was built beside the old one, so a failure leaves the old scene in place.
  if (!built.ok()) return built;
  // Gathered first, because destroying roots while walking the engine's list would change it
  // underneath the loop. Each Ref is tested again before use, as destroying one root may take
  // another with it.
  std::vector<Ref<Object>> old;
  for (auto& root : engine_.roots()) {
    const bool isNew = std::find(built.roots.begin(), built.roots.end(), root.get()) != built.roots.end();
    if (!isNew && !engine_.survivesLoads(*root)) old.emplace_back(root.get());
  }
  for (auto& ref : old)
    if (ref) engine_.destroyImmediate(*ref);
  // Set before release, so hooks that run then already see the new scene as the active one.
  activeIndex_ = index;
  activeName_ = std::move(name);
  engine_.release(built.roots);
  return built;
}

Object* SceneManager::instantiate(std::string_view templateName, Object* parent) {
  LoadResult built = loader_.buildTemplate(templateName, parent);
  if (!built.ok()) {
    log::error("{}", built.error);
    return nullptr;
  }
  engine_.release(built.roots);
  return built.roots.front();
}

std::string SceneManager::validateAll() {
  for (auto& name : assets_.scenes()) {
    LoadResult built = loader_.buildFile(Assets::sceneFile(name));
    if (!built.ok()) return built.error;
    // Destroyed without being released, so no hook has run for a scene that is only checked.
    for (Object* root : built.roots) engine_.destroyImmediate(*root);
  }
  return "";
}

Object* SceneManager::instantiate(const Json& entry, Object* parent, const std::string& label) {
  LoadResult built = loader_.buildEntry(entry, parent, label);
  if (!built.ok()) {
    log::error("{}", built.error);
    return nullptr;
  }
  engine_.release(built.roots);
  return built.roots.front();
}

std::string SceneManager::validateEntry(const Json& entry, const std::string& label) {
  LoadResult built = loader_.buildEntry(entry, nullptr, label);
  // On failure roots is empty, so the loop does nothing and the error is returned.
  for (Object* root : built.roots) engine_.destroyImmediate(*root);
  return built.error;
}

}  // namespace lamplight
