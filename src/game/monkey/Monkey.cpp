#include "game/monkey/Monkey.h"

#include "game/autopilot/Steering.h"
#include "game/levels/LevelCatalog.h"
#include "game/match/GameManager.h"
#include "game/match/Role.h"
#include "game/menus/TutorialManager.h"
#include "game/progress/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookPad.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace lamplight {
namespace {

// The monkey's fingers, far from the screen's, the mouse's and a script's: the one
// every event uses, and a second thumb that holds RUN during a stick push.
constexpr int64_t kFinger = int64_t{1} << 52;
constexpr int64_t kSecondFinger = kFinger + 1;

// Events in one scene before the monkey favours the buttons it sees: a match runs
// for minutes of taps, every other scene is left within a few dozen.
constexpr uint64_t kStuckInMenu = 150;
constexpr uint64_t kStuckInMatch = 900;

Monkey* current = nullptr;

struct Visible {
  PointerControl* control;
  Rect rect;
};

// Controls a finger at their centre would press now: usable, on screen, not covered.
std::vector<Visible> visibleControls(Engine& engine) {
  const Ui& ui = engine.service<Ui>();
  const Rect screen{0.0f, 0.0f, ui.screenSize().x, ui.screenSize().y};
  std::vector<Visible> found;
  for (const Ui::Laid& laid : ui.layout()) {
    Object* object = laid.object.get();
    PointerControl* control = object ? object->getComponent<PointerControl>() : nullptr;
    if (!control || !control->usable()) continue;
    const Rect rect = laid.placement.screenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f || !screen.contains(rect.center())) continue;
    if (ui.hitTest(rect.center()).control != Ref<PointerControl>(control)) continue;
    found.push_back({control, rect});
  }
  return found;
}

// What a player is asked to do now, which the monkey favours while the rest stays
// possible: in a match, resume from the pause panel (a player who paused mostly
// plays on); while the tutorial runs, what it asks (close an ad, open the power-up
// panel, the presentation panels' buttons, or else walk to its hider), so that a
// seeded run gets through the tutorial into the matches.
struct Asked {
  const Visible* tap = nullptr;
  std::optional<glm::vec3> walk;  // from the player toward the tutorial's hider, on the ground
  bool tutorial = false;
};

Asked askedNow(const std::vector<Visible>& controls) {
  Asked ask;
  auto* tutorial = dynamic_cast<TutorialManager*>(TutorialSteps::Instance.get());
  ask.tutorial = tutorial && tutorialRunning();
  if (GameManager::Instance) {
    for (const Visible& v : controls)
      if (v.control->object().name() == "btn_resume") ask.tap = &v;
  }
  if (ask.tap || !ask.tutorial) return ask;
  auto shown = [](const Ref<Object>& object) { return object && object->activeInHierarchy(); };
  for (const Visible& v : controls) {
    const std::string& name = v.control->object().name();
    if (name == "AdClose" || name == "btnFreeze" || name == "btnDrone" ||
        name == "btnStealth" || (name == "OpenBtn" && shown(tutorial->FeaturePanelInst))) {
      ask.tap = &v;
      return ask;
    }
  }
  if (shown(tutorial->Player1) && shown(tutorial->Hider)) {
    glm::vec3 way = tutorial->Hider->transform().position() - tutorial->Player1->transform().position();
    way.y = 0.0f;
    ask.walk = way;
  }
  return ask;
}

}  // namespace

Monkey::Monkey(uint64_t seed, uint64_t events) : seed_(seed), events_(events), random_(seed) {
  current = this;
  HandleTable::setDeadReadReporter(&Monkey::onDeadRead);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&Monkey::onSanitizerDeath);
#endif
}

Monkey::~Monkey() {
  HandleTable::setDeadReadReporter(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(nullptr);
#endif
  current = nullptr;
}

double Monkey::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

int Monkey::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void Monkey::drawProgress(Engine& engine) {
  const auto& catalog = engine.service<LevelCatalog>();
  Preferences& prefs = Preferences::Instance();
  const int hiders = std::max(1, catalog.count(match::kHiderRole));
  const int seekers = std::max(1, catalog.count(match::kSeekerRole));
  // A first run: the tutorial comes before the first match.
  prefs.setTutorial(0);
  prefs.setGameState(between(0, 1));
  prefs.setHiderLevelUnlock(between(1, hiders));
  prefs.setHiderLevel(between(1, prefs.HiderLevelUnlock()));
  prefs.setSeekerLevelUnlock(between(1, seekers));
  prefs.setSeekerLevel(between(1, prefs.SeekerLevelUnlock()));
  prefs.setCharacter1(between(0, 1));
  prefs.setCharacter2(between(0, 1));
  prefs.setCharacter3(between(0, 1));
  // None, a few purchases, plenty, and the top of the range, where a reward must not wrap.
  const std::array<int, 4> balances{0, between(0, 5000), between(5000, 200000), INT_MAX - between(0, 2000)};
  prefs.setCoins(balances[static_cast<size_t>(between(0, 3))]);
}

void Monkey::attach(Engine& engine) {
  // The game quit after the last event: whatever that tapped ends launches.
  if (engine_ && !history_.empty() && !history_.back().target.empty())
    quitters_.insert(history_.back().scene + "/" + history_.back().target);
  engine_ = &engine;
  if (++launches_ == 1) invariants_.startingCoins(Preferences::Instance().Coins());
  action_.reset();
  restFrames_ = 0;
  scene_.clear();
  // Links open nothing: a run of taps must not start browsers.
  engine.app().setOpener([](const std::string&) { return true; });
  engine.onPhase(frame::kGameInput, [this] { act(); });
  engine.onPhase(frame::kGameEndOfFrame, [this] { look(); });
}

void Monkey::act() {
  if (stopped()) return;
  if (action_) {
    advance(*action_);
    return;
  }
  if (restFrames_ > 0) {
    --restFrames_;
    return;
  }
  if (played_ >= events_) {
    finished_ = true;
    return;
  }
  begin();
}

void Monkey::begin() {
  Action action;
  action.event = choose();
  action.event.number = ++played_;
  action.event.time = engine_->clock().unscaledTime();
  action.event.scene = engine_->service<SceneManager>().activeSceneName();
  action.began = action.event.time;
  if (action.event.kind == MonkeyEvent::Kind::TapButton || action.event.kind == MonkeyEvent::Kind::TapAnywhere)
    action.holdFrames = std::max(1, static_cast<int>(action.event.seconds / engine_->clock().unscaledDeltaTime() + 0.5));
  log::debug("monkey: {}", action.event.text());
  history_.push_back(action.event);
  if (history_.size() > kHistory) history_.pop_front();
  ++eventsInScene_;
  action_ = action;
  advance(*action_);
}

void Monkey::advance(Action& action) {
  Input& input = engine_->input();
  Application& app = engine_->app();
  const MonkeyEvent& event = action.event;
  const double elapsed = engine_->clock().unscaledTime() - action.began;
  bool done = false;
  switch (event.kind) {
    case MonkeyEvent::Kind::TapButton:
    case MonkeyEvent::Kind::TapAnywhere:
      if (action.frame == 0) {
        input.touchDown(kFinger, event.from);
      } else if (action.frame >= action.holdFrames) {
        input.touchUp(kFinger, event.from);
        done = true;
      }
      break;
    case MonkeyEvent::Kind::Drag: {
      const float along = static_cast<float>(std::min(1.0, elapsed / event.seconds));
      if (action.frame == 0) {
        input.touchDown(kFinger, event.from);
        if (!event.alongside.empty()) input.touchDown(kSecondFinger, event.alongsideAt);
      } else if (action.down && elapsed >= event.seconds + event.hold) {
        input.touchUp(kFinger, event.from + event.by);
        if (!event.alongside.empty()) input.touchUp(kSecondFinger, event.alongsideAt);
        done = true;
      } else if (!action.down) {
        input.touchMove(kFinger, event.from + event.by * along);
        action.down = along >= 1.0f;  // lifts after its hold, at the earliest the next frame
      }
      break;
    }
    case MonkeyEvent::Kind::Key:
      if (action.frame == 0) {
        input.pressKey(event.key);
        if (event.key >= Key::Alpha0 && event.key <= Key::Alpha9) invariants_.timeScaleKeyPressed(*engine_, event.key);
      } else {
        input.releaseKey(event.key);
        done = true;
      }
      break;
    case MonkeyEvent::Kind::Background:
      if (action.frame == 0) {
        // As the window does: the lifts of fingers down now would never come.
        input.releaseAll();
        app.enterBackground();
      } else if (elapsed >= event.seconds) {
        app.enterForeground();
        done = true;
      }
      break;
    case MonkeyEvent::Kind::Wait: done = elapsed >= event.seconds; break;
  }
  ++action.frame;
  if (done) {
    action_.reset();
    restFrames_ = between(0, 8);
  }
}

MonkeyEvent Monkey::choose() {
  const std::vector<Visible> controls = visibleControls(*engine_);
  const Ui& ui = engine_->service<Ui>();
  const glm::vec2 screen = ui.screenSize();
  const bool inMatch = GameManager::Instance.get() != nullptr;
  const bool stuck = eventsInScene_ > (inMatch ? kStuckInMatch : kStuckInMenu);

  const Visible* stick = nullptr;
  const Visible* pad = nullptr;
  const Visible* run = nullptr;
  for (const Visible& v : controls) {
    if (!stick && dynamic_cast<Joystick*>(v.control)) stick = &v;
    if (!pad && dynamic_cast<LookPad*>(v.control)) pad = &v;
    if (!run && v.control->object().name() == "SprintBtn") run = &v;
  }
  const Asked asked = askedNow(controls);
  Camera* camera = Camera::main();
  // In a match the monkey mostly plays, through the stick and the look pad, as a
  // player does; elsewhere it mostly taps what it sees.
  enum Choice { kButton, kAnywhere, kStick, kPad, kBack, kSpeed, kBackground, kWait, kAsked, kChoices };
  std::array<double, kChoices> weights{};
  weights[kButton] = controls.empty() ? 0.0 : stuck ? 200.0 : inMatch ? 12.0 : 40.0;
  weights[kAnywhere] = inMatch ? 8.0 : 14.0;
  weights[kStick] = stick ? (inMatch ? 35.0 : 14.0) : 0.0;
  weights[kPad] = pad ? (inMatch ? 15.0 : 8.0) : 0.0;
  weights[kBack] = 5.0;
  // A slow or frozen speed set by key lasts a few events, not half the run: the
  // key back to normal speed soon follows.
  const bool slowedByKey = invariants_.keyHoldsScale();
  weights[kSpeed] = slowedByKey ? 25.0 : 3.0;
  weights[kBackground] = 2.0;
  weights[kWait] = 10.0;
  // In the tutorial most events, but not all, do what it asks; in a match's pause
  // panel resume comes about every third event.
  weights[kAsked] = !asked.tap && !(asked.walk && stick && camera) ? 0.0 : asked.tutorial ? 150.0 : 40.0;
  const auto choice = static_cast<Choice>(std::discrete_distribution<int>(weights.begin(), weights.end())(random_));

  MonkeyEvent event;
  auto pointIn = [this](const Rect& r) {
    return glm::vec2(static_cast<float>(uniform(r.x, r.x + r.width)), static_cast<float>(uniform(r.y, r.y + r.height)));
  };
  auto drag = [&](const Visible* on) {
    event.kind = MonkeyEvent::Kind::Drag;
    event.target = on ? on->control->object().name() : "";
    event.from = on ? pointIn(on->rect) : pointIn(Rect{0.0f, 0.0f, screen.x, screen.y});
    const float reach = 0.4f * std::min(screen.x, screen.y);
    event.by = {static_cast<float>(uniform(-reach, reach)), static_cast<float>(uniform(-reach, reach))};
    event.seconds = uniform(0.05, 2.5);
  };
  // The other thumb holds RUN for some pushes.
  auto maybeRun = [&](double chance) {
    if (!run || uniform(0.0, 1.0) >= chance) return;
    event.alongside = run->control->object().name();
    event.alongsideAt = pointIn(run->rect);
  };
  // A thumb pushes the stick one way (screen radians) and keeps it there, to walk somewhere.
  auto push = [&](const Visible& on, double angle) {
    event.kind = MonkeyEvent::Kind::Drag;
    event.target = on.control->object().name();
    event.from = on.rect.center();
    const double length = uniform(0.6, 1.2) * 0.5 * std::min(on.rect.width, on.rect.height);
    event.by = {static_cast<float>(length * std::cos(angle)), static_cast<float>(length * std::sin(angle))};
    event.seconds = uniform(0.05, 0.3);
    event.hold = uniform(0.2, 7.0);
  };
  auto tap = [&](const Visible& v) {
    ++taps_[scene_ + "/" + v.control->object().name()];
    event.kind = MonkeyEvent::Kind::TapButton;
    event.target = v.control->object().name();
    event.from = v.rect.center();
    // Buttons click on release; hold buttons and sticks act while held.
    event.seconds = dynamic_cast<Button*>(v.control) ? uniform(0.0, 0.1) : uniform(0.0, 1.5);
    return event;
  };
  switch (choice) {
    case kButton: {
      // Buttons tapped less often in this scene come first, so that one button (the
      // exit, the pause) does not eat the run.
      // A player seldom walks out of a match before its end, so its menu button (on
      // the pause panel) is rarely tapped until an ending shows.
      GameManager* game = GameManager::Instance.get();
      auto shown = [](const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); };
      const bool midMatch = game && !shown(game->pnLevelComplete) && !shown(game->pnGameOver);
      std::vector<double> fresh;
      std::vector<size_t> quits;
      double others = 0.0;
      for (const Visible& v : controls) {
        const std::string& name = v.control->object().name();
        const std::string key = scene_ + "/" + name;
        if (quitters_.contains(key)) quits.push_back(fresh.size());
        fresh.push_back((midMatch && name == "btn_MainMenu" ? 0.05 : 1.0) / std::sqrt(1.0 + taps_[key]));
        if (!quitters_.contains(key)) others += fresh.back();
      }
      // One that ended a launch before (the exit's yes) is tapped a fiftieth as often
      // as the buttons beside it, however often those were tapped: launches stay few.
      const size_t kept = controls.size() - quits.size();
      for (size_t i : quits) fresh[i] = kept ? 0.02 * others / static_cast<double>(kept) : 1.0;
      return tap(controls[static_cast<size_t>(std::discrete_distribution<int>(fresh.begin(), fresh.end())(random_))]);
    }
    case kAnywhere:
      event.kind = MonkeyEvent::Kind::TapAnywhere;
      event.from = pointIn(Rect{0.0f, 0.0f, screen.x, screen.y});
      event.seconds = uniform(0.0, 0.3);
      break;
    case kStick:
      if (between(0, 1) == 0) {
        // Mostly ahead (up on the screen), where the camera looks.
        constexpr double kUp = -1.5707963267948966;
        push(*stick, between(0, 9) < 6 ? std::normal_distribution<double>(kUp, 0.4)(random_)
                                       : uniform(0.0, 6.283185307179586));
        maybeRun(0.3);
      } else {
        drag(stick);
      }
      break;
    case kAsked:
      if (asked.tap) return tap(*asked.tap);
      {
        // Toward the hider as the stick reads it (right, and ahead up the screen),
        // a little off as a thumb is, for a second or three before aiming again.
        const glm::vec2 wanted = steering::stickFor(*asked.walk, camera->transform());
        const double angle = std::atan2(-wanted.y, wanted.x) + std::normal_distribution<double>(0.0, 0.2)(random_);
        push(*stick, angle);
        event.hold = uniform(0.5, 3.0);
        maybeRun(0.5);
      }
      break;
    case kPad: drag(pad); break;
    case kBack:
      event.kind = MonkeyEvent::Kind::Key;
      event.key = Key::Escape;
      break;
    case kSpeed: {
      static constexpr std::array kSpeedKeys{Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
      event.kind = MonkeyEvent::Kind::Key;
      event.key = slowedByKey && between(0, 3) > 0 ? Key::Alpha0 : kSpeedKeys[static_cast<size_t>(between(0, 3))];
      break;
    }
    case kBackground:
      event.kind = MonkeyEvent::Kind::Background;
      event.seconds = uniform(0.05, 2.0);
      break;
    case kWait:
    case kChoices:
      event.kind = MonkeyEvent::Kind::Wait;
      event.seconds = uniform(0.1, 4.0);
      break;
  }
  return event;
}

void Monkey::look() {
  if (failure_) return;
  ++frames_;
  const std::string& scene = engine_->service<SceneManager>().activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    ++visits_[scene];
    eventsInScene_ = 0;
  }
  if (GameManager* game = GameManager::Instance.get(); game && Ref<GameManager>(game).handleId() != match_) {
    match_ = Ref<GameManager>(game).handleId();
    ++matches_;
  }
  if (auto broken = invariants_.check(*engine_)) fail(*broken);
}

void Monkey::fail(std::string what) {
  failure_ = std::move(what);
  engine_->app().quit(4);
}

void Monkey::reportFailure(std::ostream& out) const {
  for (const MonkeyEvent& event : history_) out << "monkey: " << event.text() << "\n";
  out << "monkey: broke at event " << played_ << " of seed " << seed_ << " (launch " << launches_ << ", "
      << (scene_.empty() ? "no scene" : scene_) << "): " << failure_.value_or("") << "; replay with --monkey "
      << played_ << " --seed " << seed_ << " on an empty --data-dir\n";
  out.flush();
}

void Monkey::reportRun(std::ostream& out) const {
  out << "monkey: " << played_ << " events of seed " << seed_ << ", " << launches_ << " launches, " << matches_
      << " matches, " << frames_ << " frames; scenes:";
  for (const auto& [scene, count] : visits_) out << " " << scene << "=" << count;
  out << "\n";
}

void Monkey::onDeadRead(HandleId id) {
  if (!current || !current->engine_) return;
  current->failure_ = "a handle read after its object died (slot " + std::to_string(id.index) + ", generation " +
                      std::to_string(id.generation) + ")";
  // The read is a null access the moment this returns: report now.
  current->reportFailure(std::cerr);
  std::_Exit(4);
}

void Monkey::onSanitizerDeath() {
  if (!current) return;
  current->failure_ = "the sanitizer's report above";
  current->reportFailure(std::cerr);
}

}  // namespace lamplight
