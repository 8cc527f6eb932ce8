#include "app/Options.h"
#include "app/Startup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

#include <iostream>

using namespace lamplight;

namespace {

spdlog::level::level_enum levelNamed(const std::string& name) {
  if (name == "trace") return spdlog::level::trace;
  if (name == "debug") return spdlog::level::debug;
  if (name == "warn") return spdlog::level::warn;
  if (name == "error") return spdlog::level::err;
  if (name == "off") return spdlog::level::off;
  return spdlog::level::info;
}

// The headless loop: the same frames as the window, each exactly one frame step.
int runHeadless(Engine& engine, const Options& options) {
  while (!engine.app().quitRequested()) {
    if (options.seconds && engine.clock().unscaledTime() + 1e-9 >= *options.seconds) break;
    engine.frame(options.frameStep);
  }
  return engine.app().exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = parseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const Options& options = parsed.options;

  if (!options.logFile.empty()) log::toFile(options.logFile);
  log::setLevel(levelNamed(options.logLevel));

  auto dataDir = findDataDir(options);
  if (!dataDir) {
    std::cerr << "lamplight: no data folder; give one with --data-dir\n";
    return 2;
  }
  if (auto exit = prepareProgress(options, *dataDir)) return *exit;

  if (!options.headless) {
    std::cerr << "lamplight: this build has no window yet; run with --headless\n";
    return 2;
  }
  registerAllComponents();
  Engine engine(Engine::Options{options.headless, options.seed});
  engine.service<Analytics>().open(*dataDir);
  if (auto exit = prepareScenes(engine, options, findAssets(options, argv[0]))) return *exit;
  return runHeadless(engine, options);
}
