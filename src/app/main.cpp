#include "app/FrameLoop.h"
#include "app/MonkeyRun.h"
#include "app/Options.h"
#include "app/SoakRun.h"
#include "app/Startup.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/ScriptPlayer.h"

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
  if (options.soakMatches) return runSoak(options, *dataDir, findAssets(options, argv[0]), programFile(argv[0]), seed);
  if (options.monkeyEvents) return runMonkey(options, *dataDir, findAssets(options, argv[0]), programFile(argv[0]), seed);
  Engine engine(Engine::Options{options.headless, seed});
  if (auto exit = prepareServices(engine, options, *dataDir, window.get())) return *exit;
  if (auto exit = prepareScenes(engine, options, findAssets(options, argv[0]), *dataDir, programFile(argv[0]))) return *exit;
  // Logged only once start-up went through, so a bad input stays one line.
  log::info("random seed {} (--seed {} plays this run again)", seed, seed);
  const int status = window ? runWindowed(engine, *window, options) : runHeadless(engine, options);
  // A script whose taps could not all land fails the run, after it played through.
  if (status == 0 && !options.script.empty() && engine.service<ScriptPlayer>().failures() > 0) return 3;
  return status;
}
