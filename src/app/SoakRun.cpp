#include "app/SoakRun.h"

#include "app/Startup.h"
#include "game/autopilot/Autopilot.h"
#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

namespace lamplight {
namespace {

// Game seconds between a result and the next match: the result's own steps run first.
constexpr double kLinger = 3.0;
// Every level ends on its clock well before this; a match still going is stuck.
constexpr double kLongestMatch = 600.0;

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  auto middle = values.begin() + static_cast<long>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Match k (from 0): the hider and seeker roles in turn, each through its levels in order.
void chooseMatch(int k, int hiders, int seekers) {
  Preferences& prefs = Preferences::Instance();
  const int role = k % 2 == 0 ? match::kHiderRole : match::kSeekerRole;
  const int count = role == match::kHiderRole ? hiders : seekers;
  prefs.setGameState(role);
  if (role == match::kHiderRole) prefs.setHiderLevel(k / 2 % count + 1);
  else prefs.setSeekerLevel(k / 2 % count + 1);
}

// What a result may bring over the screen: a full-screen ad and the store's review prompt.
constexpr const char* kInterruptions[] = {"AdClose", "ReviewNotNow"};

bool interrupted(const Engine& engine) {
  for (const char* name : kInterruptions)
    if (engine.find(name)) return true;
  return false;
}

// Closes a full-screen ad or the review prompt as a player does, once it can be.
class AdCloser {
 public:
  void frame(Engine& engine) {
    Input& input = engine.input();
    if (lift_) {
      input.touchUp(kFinger, *lift_);
      lift_.reset();
      return;
    }
    Object* close = nullptr;
    for (const char* name : kInterruptions)
      if (!close) close = engine.find(name);
    Button* button = close ? close->getComponent<Button>() : nullptr;
    if (!button || !button->usable()) return;
    const auto placed = engine.service<Ui>().placementOf(*close);
    if (!placed) return;
    lift_ = placed->screenRect().center();
    input.touchDown(kFinger, *lift_);
  }

 private:
  static constexpr int64_t kFinger = int64_t{1} << 53;
  std::optional<glm::vec2> lift_;
};

}  // namespace

int runSoak(const Options& options, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
            const std::filesystem::path& program, uint64_t seed) {
  Engine engine(Engine::Options{true, seed});
  if (auto exit = prepareServices(engine, options, dataDir, nullptr)) return *exit;
  Options start = options;
  start.scene = std::string(scenes::kGamePlay);
  // Every level of both roles open, the tutorial done, the first match a hider's first level.
  Preferences& prefs = Preferences::Instance();
  prefs.setTutorial(1);
  chooseMatch(0, 1, 1);
  if (auto exit = prepareScenes(engine, start, assets, dataDir, program)) return *exit;
  const auto& catalog = engine.service<LevelCatalog>();
  const int hiders = catalog.count(match::kHiderRole), seekers = catalog.count(match::kSeekerRole);
  prefs.setHiderLevelUnlock(hiders);
  prefs.setSeekerLevelUnlock(seekers);
  engine.service<Autopilot>().enable();
  AdCloser adCloser;
  engine.onPhase(frame::kGameInput, [&] { adCloser.frame(engine); });
  log::info("soak: {} matches, seed {}", options.soakMatches, seed);

  const int matches = static_cast<int>(options.soakMatches);
  std::vector<double> medians;  // each match's median frame time, seconds
  std::vector<double> frames;
  double rssAt50 = 0.0;
  int won = 0;
  double startedAt = engine.clock().time();
  double endedAt = -1.0;
  Ref<GameManager> game;
  while (static_cast<int>(medians.size()) < matches && !engine.app().quitRequested()) {
    const double before = threadSeconds();
    engine.frame(options.frameStep);
    frames.push_back(threadSeconds() - before);
    const double now = engine.clock().time();
    if (GameManager* current = GameManager::Instance.get(); current && Ref<GameManager>(current) != game) {
      game = current;
      startedAt = now;
      endedAt = -1.0;
    }
    GameManager* current = game.get();
    if (!current) continue;
    if (endedAt < 0.0 && (current->isCompleted || current->isOver)) {
      endedAt = now;
      if (current->isCompleted) ++won;
    }
    if (endedAt < 0.0 && now - startedAt > kLongestMatch) {
      std::cerr << "lamplight: soak: match " << medians.size() + 1 << " had no result after " << kLongestMatch
                << " s\n";
      return 5;
    }
    // The next match comes once the result's ad and prompt, if any, are closed.
    if (endedAt < 0.0 || now - endedAt < kLinger || interrupted(engine)) continue;
    medians.push_back(median(frames));
    frames.clear();
    const int played = static_cast<int>(medians.size());
    log::info("soak: match {} {}, resident {:.1f} MiB, median frame {:.1f} us", played,
              current->isCompleted ? "won" : "lost", residentMiB(), 1e6 * medians.back());
    if (played == std::min(50, matches)) rssAt50 = residentMiB();
    if (played < matches) {
      chooseMatch(played, hiders, seekers);
      // Through the loading screen, as the result panels' buttons go.
      engine.service<SceneManager>().loadScene(scenes::kLoadingScene);
      game.reset();
    }
  }
  const double rssAtEnd = residentMiB();
  const int played = static_cast<int>(medians.size());
  // Matches 51 to 150 against the last 100; a short soak compares its halves.
  const int window = played >= 250 ? 100 : std::max(1, played / 2);
  const int earlyFrom = played >= 250 ? 50 : 0;
  const double early = median({medians.begin() + earlyFrom, medians.begin() + earlyFrom + window});
  const double late = median({medians.end() - window, medians.end()});
  const double memoryGrowth = rssAt50 > 0.0 ? (rssAtEnd - rssAt50) / rssAt50 : 0.0;
  const double frameGrowth = early > 0.0 ? (late - early) / early : 0.0;
  char line[512];
  std::snprintf(line, sizeof line,
                "soak: %d matches (%d won), %d hider and %d seeker levels; resident memory %.1f MiB after match %d, "
                "%.1f MiB after match %d (%+.1f %%); median frame %.1f us in matches %d-%d, %.1f us in %d-%d (%+.1f %%)",
                played, won, hiders, seekers, rssAt50, std::min(50, played), rssAtEnd, played, 100.0 * memoryGrowth,
                1e6 * early, earlyFrom + 1, earlyFrom + window, 1e6 * late, played - window + 1, played,
                100.0 * frameGrowth);
  std::cout << line << "\n";
  if (played < matches) return engine.app().exitCode() ? engine.app().exitCode() : 5;
  // Only a long soak has windows of the same levels far enough apart to judge.
  if (played >= 250 && (memoryGrowth >= 0.05 || frameGrowth > 0.10)) {
    std::cerr << "lamplight: soak: " << (memoryGrowth >= 0.05 ? "resident memory grew" : "frames grew slower")
              << " beyond its bound\n";
    return 5;
  }
  return 0;
}

}  // namespace lamplight
