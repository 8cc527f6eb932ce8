/*
 * Takes parsed options to an engine with its first scene loaded, in steps whose order matters:
 * choose the folders, open the saved progress, set up the services, then check the assets and load
 * a scene. The prepare functions share one convention: an empty optional means go on, a value is
 * the exit code that ends the run. Bad input gives 2 after one line on the error stream, and a
 * requested progress print gives 0. State passes between the steps through the engine's services
 * and the store handed to Preferences, so services must be configured before a scene loads and
 * uses them.
 */
#include "app/Startup.h"

#include "game/ads/AdsButtoncalling.h"
#include "game/ads/AdsManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MatchEndQuit.h"
#include "game/levels/LevelCatalog.h"
#include "game/progress/Preferences.h"
#include "game/progress/ProgressCommands.h"
#include "game/shell/SceneNames.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/anim/Animators.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Nav.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene_io/CheckedAssets.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/ScriptPlayer.h"
#include "platform/ui/Ui.h"

#include <SDL.h>

#include <iostream>

namespace lamplight {
namespace fs = std::filesystem;

fs::path findAssets(const Options& options, const char* argv0) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  std::error_code ec;
  // An installed program finds its assets beside it, wherever the tree was copied.
  const fs::path beside = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "../share/lamplight/assets";
  // The file build.json marks a folder as usable assets. A program at /opt/x/bin/lamplight looks
  // in /opt/x/share/lamplight/assets; a path that can't be resolved sets ec and the search moves
  // on instead of throwing.
  if (!ec && fs::exists(beside / "build.json")) return fs::weakly_canonical(beside, ec);
  if (fs::exists(fs::path(LAMPLIGHT_INSTALL_ASSETS) / "build.json")) return LAMPLIGHT_INSTALL_ASSETS;
  return LAMPLIGHT_SOURCE_ASSETS;
}

std::optional<fs::path> findDataDir(const Options& options) {
  if (!options.dataDir.empty()) return fs::path(options.dataDir);
  // SDL allocates this string, so it is copied into a path before SDL_free. A null result becomes
  // an empty optional, which main turns into exit code 2.
  char* pref = SDL_GetPrefPath("Lamplight Studio", "Lamplight");
  if (!pref) return std::nullopt;
  fs::path dir(pref);
  SDL_free(pref);
  return dir;
}

std::optional<int> prepareProgress(const Options& options, const fs::path& dataDir) {
  auto store = std::make_shared<Store>(dataDir);
  Preferences::useStore(store);
  if (auto problem = applyProgressSettings(options.settings)) {
    std::cerr << "lamplight: " << *problem << "\n";
    return 2;
  }
  // The settings are already applied here, so --set values take effect before the print. Returning
  // 0 still fills the optional, which ends the run as a success.
  if (options.printProgress) {
    // The result is dropped: the call makes sure the instance exists before the store is printed.
    Preferences::Instance();
    printProgress(std::cout, *store);
    return 0;
  }
  return std::nullopt;
}

std::optional<int> prepareServices(Engine& engine, const Options& options, const fs::path& dataDir, Window* window) {
  engine.service<Analytics>().open(dataDir);
  if (!options.adsFile.empty()) {
    try {
      engine.service<AdSandbox>().configure(SandboxSettings::load(options.adsFile));
    } catch (const SandboxSettingsError& error) {
      std::cerr << "lamplight: --ads " << error.what() << "\n";
      return 2;
    }
  }
  AdsButtoncalling::allowed = options.adsDebug;
  AdsManager::traceFromCommandLine = options.adsDebug;
  // Built navmeshes are kept beside the saved progress, so each level's is built once.
  std::error_code noFolder;
  const std::filesystem::path navCache = dataDir / "navmesh";
  // create_directory returns false for a folder that already exists, hence the second test. If
  // neither holds, start-up goes on without a cache folder.
  if (std::filesystem::create_directory(navCache, noFolder) || std::filesystem::is_directory(navCache, noFolder))
    engine.service<Nav>().setCacheFolder(navCache);
  // The sound device opens before the first scene needs it.
  engine.service<Audio>();
  // Headless, nothing draws the characters' poses.
  if (!window) engine.service<Animators>().setPosesDrawn(false);
  // With a window the renderer attaches to it; headless, the size is set only when it differs from
  // the default.
  if (window) engine.service<Renderer>().attach(*window);
  else if (glm::ivec2 screen{options.windowWidth, options.windowHeight}; screen != Renderer::kDefaultScreenSize)
    engine.service<Renderer>().setScreenSize(screen);
  const auto& [left, top, right, bottom] = options.safeArea;
  engine.service<Ui>().setSafeArea({float(left), float(top), float(right), float(bottom)});
  if (options.autoplay) engine.service<Autopilot>().enable();
  if (options.quitAfterMatch) engine.service<MatchEndQuit>().enable();
  if (!options.script.empty()) {
    try {
      engine.service<ScriptPlayer>().play(Script::load(options.script));
    } catch (const ScriptError& error) {
      std::cerr << "lamplight: " << error.what() << "\n";
      return 2;
    }
  }
  return std::nullopt;
}

fs::path programFile(const char* argv0) {
  std::error_code error;
  // The link names the running binary even when argv[0] is a bare name found through PATH; argv[0]
  // serves only when the link can't be read.
  const fs::path running = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path(argv0) : running;
}

std::optional<int> prepareScenes(Engine& engine, const Options& options, const fs::path& assets,
                                 const fs::path& dataDir, const fs::path& program) {
  auto& scenes = engine.service<SceneManager>();
  // An empty problem means all is well so far. Each later step runs only while it is empty, so the
  // first failure is the one printed.
  std::string problem = scenes.open(assets);
  // Every scene and level is built once to find a broken one now, not mid-run; a pass
  // is remembered for the same files and program.
  std::optional<CheckedAssets> checked;
  if (problem.empty()) checked.emplace(dataDir, scenes.assets().root(), program);
  const bool passedBefore = checked && checked->passedBefore();
  if (problem.empty() && !passedBefore) problem = scenes.validateAll();
  // The gameplay scene builds the catalog's levels; a folder without it needs none.
  if (problem.empty() && scenes.assets().sceneIndex(scenes::kGamePlay)) {
    auto& catalog = engine.service<LevelCatalog>();
    // After a remembered pass the costly level check is skipped and only the catalog's own error
    // is read.
    problem = passedBefore ? catalog.error() : catalog.check(scenes);
  }
  // Remembered only once scenes and levels have both passed, but before --scene is looked at, so a
  // mistyped scene name doesn't cost a full check next time.
  if (problem.empty() && !passedBefore) checked->rememberPass();
  if (problem.empty() && !options.scene.empty() && !scenes.assets().sceneFileExists(options.scene))
    problem = "--scene " + options.scene + ": no such scene in " + (assets / "scenes").string();
  if (problem.empty()) {
    auto loaded = options.scene.empty() ? scenes.loadSceneNow(0) : scenes.loadSceneNow(options.scene);
    problem = loaded.error;
  }
  if (problem.empty()) return std::nullopt;
  std::cerr << "lamplight: " << problem << "\n";
  return 2;
}

}  // namespace lamplight
