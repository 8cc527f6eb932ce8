#include "AllocationCount.h"
#include "game/autopilot/Autopilot.h"
#include "game/bots/HiderAI.h"
#include "game/bots/HiderBotManager.h"
#include "game/bots/HidePointDetector.h"
#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/LevelTime.h"
#include "game/match/Timer.h"
#include "game/menus/MissionUI.h"
#include "game/player/FollowCameraRig.h"
#include "game/progress/Preferences.h"
#include "game/registry/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/store/Store.h"
#include "support/AssetsDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;
// Frames timed per run: 40 s of play, well inside the shortest level time, so every
// run measures a match still in play rather than its end screens.
constexpr benchmark::IterationCount kPlayingFrames = 2400;

// Saved progress in a throw-away folder, set to a finished tutorial, the role and
// the first level of each role.
class SavedProgress {
 public:
  explicit SavedProgress(int role) {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("lamplight-match-bench-" + std::to_string(seed()));
    Preferences::useStore(std::make_shared<Store>(dir_));
    auto& prefs = Preferences::Instance();
    prefs.setTutorial(1);
    prefs.setGameState(role);
    prefs.setSeekerLevel(1);
    prefs.setHiderLevel(1);
  }
  ~SavedProgress() {
    Preferences::useStore(nullptr);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path dir_;
};

// The level timer's text is rebuilt every frame while it runs.
void BM_LevelTimeText(benchmark::State& state) {
  float seconds = 120.0f;
  for (auto _ : state) {
    auto text = match::levelTimeText(seconds);
    benchmark::DoNotOptimize(text);
    seconds = seconds < 0.0f ? 120.0f : seconds - 1.0f / 60;
  }
}
BENCHMARK(BM_LevelTimeText);

// Loading the whole gameplay scene (the twenty catalog levels, eight characters, the
// interface) up to its first frame, where the saved level is built and the
// countdown set up.
void BM_LoadGamePlay(benchmark::State& state) {
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(static_cast<int>(state.range(0)));
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  if (!scenes.open(test::assetsDir()).empty()) return state.SkipWithError("no assets");
  for (auto _ : state) {
    auto loaded = scenes.loadSceneNow("GamePlay");
    if (!loaded.ok()) return state.SkipWithError(loaded.error.c_str());
    engine.frame(kFrame);
  }
}
BENCHMARK(BM_LoadGamePlay)->Arg(0)->Arg(1)->ArgNames({"role"})->Unit(benchmark::kMillisecond);

enum Gait { kStand = 0, kRun = 1, kSprint = 2 };

// Frames until the level timer runs, the briefing closed as the player would: the
// seeker's countdown ends 12 s in; give it room, but not forever.
std::string playUntilTheTimerRuns(Engine& engine) {
  for (int i = 0; i < 20 * 60; ++i) {
    if (Timer::Instance && Timer::Instance->running()) return {};
    if (auto* briefing = engine.findObjectOfType<MissionUI>(); briefing && briefing->panelMission &&
                                                               briefing->panelMission->activeInHierarchy())
      briefing->btnCloseBriefing();
    engine.frame(kFrame);
  }
  return "the playing phase did not start within 20 s";
}

// A GamePlay match in the saved role, played up to its playing phase (the level
// timer running). Empty error text when it got there.
std::string reachPlay(Engine& engine) {
  auto& scenes = engine.service<SceneManager>();
  if (auto problem = scenes.open(test::assetsDir()); !problem.empty()) return problem;
  if (auto loaded = scenes.loadSceneNow("GamePlay"); !loaded.ok()) return loaded.error;
  return playUntilTheTimerRuns(engine);
}

Ref<Object> playedCharacter(int role) {
  auto* manager = HideAndSeekManager::Instance.get();
  if (!manager) return {};
  return role == 1 ? manager->currentSeekPlayer : manager->currentHiderPlayer;
}

// The player's hands during the timed frames: the stick held up (with the sprint
// button in a sprint), and laps of kLapMetres out along the open floor every level
// starts facing and back, turning the camera half round at each end as a player
// would with the look pad, so the character keeps moving instead of pressing on a wall.
class Runner {
 public:
  Runner(Engine& engine, int role, Gait gait) : input_(engine.input()), character_(playedCharacter(role)) {
    input_.setAxis("Vertical", gait == kStand ? 0.0f : 1.0f);
    input_.setAxis("sprint", gait == kSprint ? 1.0f : 0.0f);
    if (character_) last_ = lapStart_ = character_->transform().position();
    // The rig in play is the only active one.
    if (auto* rig = engine.findObjectOfType<FollowCameraRig>(); rig && gait != kStand) {
      lookSpeed_ = rig->lookSpeed;
      steer_ = lookSpeed_ > 0.0f;
    }
  }

  // After each frame: notes the way covered and steers for the next.
  void afterFrame() {
    if (!character_) return;
    const glm::vec3 at = character_->transform().position();
    path_ += glm::length(glm::vec2(at.x - last_.x, at.z - last_.z));
    last_ = at;
    if (!steer_) return;
    if (turnFrames_ > 0 && --turnFrames_ == 0) input_.setAxis("Mouse X", 0.0f);
    if (turnFrames_ > 0) return;
    if (glm::length(glm::vec2(at.x - lapStart_.x, at.z - lapStart_.z)) < kLapMetres) return;
    lapStart_ = at;
    turnFrames_ = kTurnFrames;
    // Always to the left: the laps alternate between the start's lane and one beside it.
    input_.setAxis("Mouse X", -180.0f / (kTurnFrames * lookSpeed_));
  }

  void write(benchmark::State& state, Engine& engine) const {
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    if (seconds > 0.0) state.counters["metres_per_s"] = path_ / seconds;
    state.counters["hider_bots"] = static_cast<double>(engine.findObjectsOfType<HiderAI>().size());
    if (HiderBotManager::Instance) state.counters["hiders_found"] = HiderBotManager::Instance->foundCount();
    // A match that ended during the timed frames measured its end screens too.
    if (GameManager::Instance)
      state.counters["match_over"] = GameManager::Instance->isCompleted || GameManager::Instance->isOver;
  }

 public:
  // Every level's spawn faces at least this much open floor.
  static constexpr float kLapMetres = 7.0f;

 private:
  static constexpr int kTurnFrames = 30;

  Input& input_;
  Ref<Object> character_;
  float lookSpeed_ = 0.0f;  // of the rig: degrees per unit of "Mouse X" a frame
  glm::vec3 last_{0.0f};
  glm::vec3 lapStart_{0.0f};
  double path_ = 0.0;
  bool steer_ = false;
  int turnFrames_ = 0;
};

// Heap allocations of the game and engine layer per frame, over the second half of
// the timed frames: the first ones still see one-off starts (the ad networks' start a
// few seconds in, kept lists growing to their size). The runner's own bookkeeping
// allocates nothing.
// Bullet's own allocations are counted apart, as bullet_allocs_per_frame.
class SteadyAllocations {
 public:
  explicit SteadyAllocations(const benchmark::State& state) : half_(state.max_iterations / 2) {}
  void afterFrame() {
    if (++frames_ != half_) return;
    before_ = bench::allocationCount();
    bulletBefore_ = bench::bulletAllocationCount();
  }
  void write(benchmark::State& state) const {
    if (frames_ <= half_ || half_ == 0) return;
    const double frames = static_cast<double>(frames_ - half_);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before_) / frames;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bench::bulletAllocationCount() - bulletBefore_) / frames;
  }

 private:
  benchmark::IterationCount half_;
  benchmark::IterationCount frames_ = 0;
  uint64_t before_ = 0, bulletBefore_ = 0;
};

// One headless frame of a match in its playing phase, the character standing, walking
// (the full stick walks) or sprinting: the game loop without drawing (physics,
// navigation, animation, interface, timer). The counters say how fast the character
// went, how many hider bots the level had and found, and whether the match ended.
void BM_PlayingFrame(benchmark::State& state) {
  const int role = static_cast<int>(state.range(0));
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(role);
  Engine engine;
  if (auto problem = reachPlay(engine); !problem.empty()) return state.SkipWithError(problem.c_str());
  Runner runner(engine, role, static_cast<Gait>(state.range(1)));
  SteadyAllocations allocations(state);
  for (auto _ : state) {
    engine.frame(kFrame);
    runner.afterFrame();
    allocations.afterFrame();
  }
  allocations.write(state);
  runner.write(state, engine);
}
BENCHMARK(BM_PlayingFrame)
    ->Args({1, kStand})
    ->Args({1, kRun})
    ->Args({1, kSprint})
    ->Args({0, kRun})
    ->ArgNames({"role", "gait"})
    ->Iterations(kPlayingFrames)
    ->Unit(benchmark::kMicrosecond);

size_t objectCount(const Object& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += objectCount(*child);
  return count;
}
size_t objectCount(Engine& engine) {
  size_t count = 0;
  for (const auto& root : engine.roots()) count += objectCount(*root);
  return count;
}

// A whole frame of each role's largest level, the last of its ladder (the most
// props, bots and zones), with the autopilot playing from the end of the countdown
// as a player would: the bots hide and flee or patrol and chase, the cones scan.
void BM_LargestLevelFrame(benchmark::State& state) {
  const int role = static_cast<int>(state.range(0));
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(role);
  Engine engine;
  if (auto problem = engine.service<SceneManager>().open(test::assetsDir()); !problem.empty())
    return state.SkipWithError(problem.c_str());
  const int last = engine.service<LevelCatalog>().count(role);
  role == 1 ? Preferences::Instance().setSeekerLevel(last) : Preferences::Instance().setHiderLevel(last);
  engine.service<Autopilot>().enable();
  if (auto problem = reachPlay(engine); !problem.empty()) return state.SkipWithError(problem.c_str());
  Runner runner(engine, role, kStand);
  SteadyAllocations allocations(state);
  for (auto _ : state) {
    engine.frame(kFrame);
    allocations.afterFrame();
  }
  allocations.write(state);
  runner.write(state, engine);
  state.counters["level"] = last;
  state.counters["objects"] = static_cast<double>(objectCount(engine));
}
BENCHMARK(BM_LargestLevelFrame)->Arg(0)->Arg(1)->ArgNames({"role"})->Iterations(kPlayingFrames)->Unit(benchmark::kMicrosecond);

// Open floor of the active level on a 1.2 m grid: a ray from above lands on level
// ground, and nothing solid stands at chest height around the spot; the runner's
// laps from the spawn stay clear.
std::vector<glm::vec3> openFloor(Engine& engine, const glm::vec3& spawn) {
  auto& physics = engine.service<Physics>();
  std::vector<glm::vec3> spots;
  for (float x = -60.0f; x <= 60.0f; x += 1.2f)
    for (float z = -60.0f; z <= 60.0f; z += 1.2f) {
      auto ground = physics.raycast({x, 30.0f, z}, {0, -1, 0}, 40.0f);
      if (!ground || ground->point.y > 0.3f || ground->normal.y < 0.9f) continue;
      const glm::vec3 spot(x, ground->point.y, z);
      if (glm::distance(glm::vec2(x, z), glm::vec2(spawn.x, spawn.z)) < Runner::kLapMetres + 2.0f) continue;
      if (physics.overlapSphere(spot + glm::vec3(0, 1.0f, 0), 0.5f).empty()) spots.push_back(spot);
    }
  return spots;
}

// Fills the seeker level, after its first frame (the level is switched on then) and
// long before the bots are sent off, up to `bots` hider bots (or takes the extra
// ones away)
// with two hide points each: new points and bots on open floor, each bot starting
// on a spot of its own away from the points.
std::string populate(Engine& engine, int bots) {
  auto* manager = HiderBotManager::Instance.get();
  if (!manager) return "the seeker level has no hider-bot manager";
  const Ref<Object> character = playedCharacter(1);
  std::vector<glm::vec3> spots = openFloor(engine, character ? character->transform().position() : glm::vec3(0.0f));
  std::shuffle(spots.begin(), spots.end(), std::mt19937(7));
  const size_t extraBots = bots > static_cast<int>(manager->Hiders.size()) ? bots - manager->Hiders.size() : 0;
  const size_t extraPoints =
      2 * bots > static_cast<int>(manager->HidingVacantPoints.size()) ? 2 * bots - manager->HidingVacantPoints.size() : 0;
  if (spots.size() < extraBots + extraPoints) return "the level has too little open floor for " + std::to_string(bots) + " bots";
  // Fewer bots than the level has: the extra ones go before anyone is sent off.
  while (static_cast<int>(manager->Hiders.size()) > bots) {
    if (Object* extra = manager->Hiders.back().get()) engine.destroyImmediate(*extra);
    manager->Hiders.pop_back();
  }
  // Every bot counts, so the timed frames stay in play however many are found.
  manager->noOfHidersToWin = bots;
  auto& scenes = engine.service<SceneManager>();
  size_t next = 0;
  for (size_t i = 0; i < extraPoints; ++i) {
    Object& point = engine.createObject("BenchPoint" + std::to_string(i), &manager->object());
    point.setTag("HidePoint");
    point.transform().setPosition(spots[next++]);
    point.addComponent<HidePointDetector>().SitPlace = i % 2 == 0;
    auto& volume = point.addComponent<BoxCollider>();
    volume.setTrigger(true);
    volume.setCenter({0, 1, 0});
    volume.setSize({1, 2, 1});
    manager->HidingVacantPoints.emplace_back(point.transform());
  }
  for (size_t i = 0; i < extraBots; ++i) {
    Object* bot = scenes.instantiate("HiderBot", &manager->object());
    if (!bot) return "no HiderBot template";
    bot->transform().setPosition(spots[next++]);
    manager->Hiders.emplace_back(*bot);
  }
  return {};
}

// The seeker's playing frame on the largest seeker level as it holds more hider bots
// (and twice as many hide points), the character standing so every run does the same: the cost per
// bot should stay flat.
void BM_SeekerFrameByBots(benchmark::State& state) {
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(1);
  Engine engine;
  auto& scenes = engine.service<SceneManager>();
  if (auto problem = scenes.open(test::assetsDir()); !problem.empty()) return state.SkipWithError(problem.c_str());
  // The largest seeker level has the floor for 64 bots and their points.
  Preferences::Instance().setSeekerLevel(engine.service<LevelCatalog>().count(1));
  if (auto loaded = scenes.loadSceneNow("GamePlay"); !loaded.ok()) return state.SkipWithError(loaded.error.c_str());
  engine.frame(kFrame);
  if (auto problem = populate(engine, static_cast<int>(state.range(0))); !problem.empty())
    return state.SkipWithError(problem.c_str());
  if (auto problem = playUntilTheTimerRuns(engine); !problem.empty()) return state.SkipWithError(problem.c_str());
  Runner runner(engine, 1, kStand);
  SteadyAllocations allocations(state);
  for (auto _ : state) {
    engine.frame(kFrame);
    allocations.afterFrame();
  }
  allocations.write(state);
  runner.write(state, engine);
}
BENCHMARK(BM_SeekerFrameByBots)
    ->RangeMultiplier(2)
    ->Range(4, 64)
    ->ArgNames({"bots"})
    ->Iterations(kPlayingFrames)
    ->Unit(benchmark::kMicrosecond);

// Where a frame's time goes: stamps at the edges of each phase (and between the
// documented handler orders inside the physics step and the render phase), with
// the behaviours' loops between them.
class PhaseClock {
 public:
  enum Part {
    kBehaviours,   // start, fixedUpdate, update, delayed calls and sequences, lateUpdate
    kAnimPhysics,  // animators stepped with physics
    kPhysics,      // Bullet step, poses, triggers
    kNavigation,   // agents and crowd
    kInput,        // on-screen controls
    kTweens,
    kAnimators,
    kUiDraw,
    kRenderer,
    kAudio,
    kEndOfFrame,   // queued destroys, scene loads
    kPartCount
  };
  static constexpr std::array<const char*, kPartCount> kNames{
      "behaviours_us", "anim_physics_us", "physics_us", "navigation_us", "input_us", "tweens_us",
      "animators_us", "ui_draw_us", "renderer_us", "audio_us", "end_of_frame_us"};

  explicit PhaseClock(Engine& engine) {
    stampAt(engine, Phase::PhysicsStep, INT_MIN, kAnimPhysics);
    stampAt(engine, Phase::PhysicsStep, -50, kPhysics);
    stampAt(engine, Phase::PhysicsStep, 50, kNavigation);
    stampAt(engine, Phase::PhysicsStep, INT_MAX, kBehaviours);
    stampAt(engine, Phase::Input, INT_MIN, kInput);
    stampAt(engine, Phase::Input, INT_MAX, kBehaviours);
    stampAt(engine, Phase::Tweens, INT_MIN, kTweens);
    stampAt(engine, Phase::Tweens, INT_MAX, kBehaviours);
    stampAt(engine, Phase::Animators, INT_MIN, kAnimators);
    stampAt(engine, Phase::Animators, INT_MAX, kBehaviours);
    stampAt(engine, Phase::Render, INT_MIN, kUiDraw);
    stampAt(engine, Phase::Render, 95, kRenderer);
    stampAt(engine, Phase::Render, 500, kAudio);
    stampAt(engine, Phase::Render, INT_MAX, kEndOfFrame);
  }
  // Around engine.frame: what runs before the first stamp and after the last.
  void beginFrame() {
    last_ = Clock::now();
    part_ = kBehaviours;
  }
  void endFrame() { stamp(kBehaviours); }

  void write(benchmark::State& state) const {
    const double frames = static_cast<double>(state.iterations());
    for (size_t i = 0; i < kPartCount; ++i) state.counters[kNames[i]] = totals_[i] * 1e6 / frames;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void stampAt(Engine& engine, Phase phase, int order, Part next) {
    engine.onPhase(phase, order, [this, next] { stamp(next); });
  }
  // Closes the running part and opens `next`.
  void stamp(Part next) {
    const auto now = Clock::now();
    totals_[part_] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
    part_ = next;
  }

  std::array<double, kPartCount> totals_{};
  Clock::time_point last_{};
  Part part_ = kBehaviours;
};

// The running seeker's frame again, split by phase. The stamps cost a little, so
// the plain figure above is the one to quote; this one says where it goes.
void BM_PlayingFramePhases(benchmark::State& state) {
  const int role = static_cast<int>(state.range(0));
  registerAllComponents();
  log::setLevel(spdlog::level::warn);
  SavedProgress progress(role);
  Engine engine;
  if (auto problem = reachPlay(engine); !problem.empty()) return state.SkipWithError(problem.c_str());
  Runner runner(engine, role, static_cast<Gait>(state.range(1)));
  PhaseClock phases(engine);
  for (auto _ : state) {
    phases.beginFrame();
    engine.frame(kFrame);
    phases.endFrame();
    runner.afterFrame();
  }
  runner.write(state, engine);
  phases.write(state);
}
BENCHMARK(BM_PlayingFramePhases)
    ->Args({1, kStand})
    ->Args({1, kRun})
    ->ArgNames({"role", "gait"})
    ->Iterations(kPlayingFrames)
    ->Unit(benchmark::kMicrosecond);


}  // namespace
}  // namespace lamplight
