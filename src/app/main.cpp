#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "game/ads/AdsButtoncalling.h"
#include "game/ads/AdsManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MatchEndQuit.h"
#include "game/registry/GameComponents.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Nav.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ScriptPlayer.h"
#include "platform/ui/Ui.h"

#include <filesystem>
#include <iostream>
#include <random>

using namespace lamplight;

namespace {

// Every launch plays differently unless --seed asks for a repeat.
uint64_t systemSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = parseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const Options& options = parsed.options;

  if (!options.logFile.empty()) {
    if (auto problem = log::toFile(options.logFile); !problem.empty()) {
      std::cerr << "lamplight: --log " << options.logFile << ": " << problem << "\n";
      return 2;
    }
  }
  log::setLevel(log::levelNamed(options.logLevel).value_or(spdlog::level::info));

  auto dataDir = findDataDir(options);
  if (!dataDir) {
    std::cerr << "lamplight: no data folder; give one with --data-dir\n";
    return 2;
  }
  if (auto exit = prepareProgress(options, *dataDir)) return *exit;

  // The window comes first: the renderer and the sound device need it.
  std::unique_ptr<Window> window;
  if (!options.headless) {
    WindowOptions windowOptions;
    windowOptions.size = {options.windowWidth, options.windowHeight};
    windowOptions.gles = options.gles;
    window = Window::open(windowOptions);
    if (!window) {
      std::cerr << "lamplight: no window could be opened; run with --headless\n";
      return 2;
    }
  }
  registerAllComponents();
  const uint64_t seed = options.seedGiven ? options.seed : systemSeed();
  Engine engine(Engine::Options{options.headless, seed});
  engine.service<Analytics>().open(*dataDir);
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
  const std::filesystem::path navCache = *dataDir / "navmesh";
  if (std::filesystem::create_directory(navCache, noFolder) || std::filesystem::is_directory(navCache, noFolder))
    engine.service<Nav>().setCacheFolder(navCache);
  // The sound device opens before the first scene needs it.
  engine.service<Audio>();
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
  if (auto exit = prepareScenes(engine, options, findAssets(options, argv[0]), *dataDir, programFile(argv[0]))) return *exit;
  // Logged only once start-up went through, so a bad input stays one line.
  log::info("random seed {} (--seed {} plays this run again)", seed, seed);
  const int status = window ? runWindowed(engine, *window, options) : runHeadless(engine, options);
  // A script whose taps could not all land fails the run, after it played through.
  if (status == 0 && !options.script.empty() && engine.service<ScriptPlayer>().failures() > 0) return 3;
  return status;
}
