/*
 * Plays the game through a chain of launches in one process. A single Monkey outlives them all,
 * while each launch builds its own engine, prepares services and scenes, attaches the monkey and
 * runs frames until the game quits or the monkey stops.
 */
#include "app/MonkeyRun.h"

#include "app/Startup.h"
#include "game/monkey/Monkey.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <iostream>
#include <memory>

namespace lamplight {

int runMonkey(const Options& options, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
              const std::filesystem::path& program, uint64_t seed) {
  Monkey monkey(seed, options.monkeyEvents);
  for (uint64_t launch = 0;; ++launch) {
    if (launch > 0) Preferences::useStore(std::make_shared<Store>(dataDir));
    // Each launch gets its own seed, yet all follow from one number: seed 7 gives the third launch
    // 9.
    Engine engine(Engine::Options{true, seed + launch});
    if (auto exit = prepareServices(engine, options, dataDir, nullptr)) return *exit;
    // Relaunches find the first launch's check of every scene remembered in the folder.
    if (auto exit = prepareScenes(engine, options, assets, dataDir, program)) return *exit;
    if (launch == 0) {
      // --set writes the start itself; otherwise the seed draws it.
      if (options.settings.empty()) monkey.drawProgress(engine);
      log::info("monkey: seed {} (--monkey {} --seed {} on an empty data folder plays this run again)", seed,
                options.monkeyEvents, seed);
    }
    monkey.attach(engine);
    while (!engine.app().quitRequested() && !monkey.stopped()) engine.frame(options.frameStep);
    // Asked before stopped(), so a failure decides the exit code even if the monkey has stopped
    // too.
    if (monkey.failure()) {
      monkey.reportFailure(std::cerr);
      return 4;
    }
    if (monkey.stopped()) {
      monkey.reportRun(std::cout);
      return 0;
    }
  }
}

}  // namespace lamplight
