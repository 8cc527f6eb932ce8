#include "app/FrameLoop.h"

#include "game/levels/MapFraming.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <chrono>
#include <iostream>

namespace lamplight {
namespace {

static_assert(WindowEvent::kMouse == Input::kMouse, "the mouse is one finger in both");

bool timeIsUp(Engine& engine, const Options& options) {
  return options.seconds && engine.clock().unscaledTime() + 1e-9 >= *options.seconds;
}

// `scripted`: a script plays the game, and it is the player. The window's focus then
// moves with whatever else opens on the display, so only the script's own background
// and foreground lines send the game away and back.
void deliver(Engine& engine, const WindowEvent& event, bool scripted) {
  Input& input = engine.input();
  switch (event.type) {
    case WindowEvent::Type::Quit: engine.app().quit(); break;
    // Only the mouse's left button is a finger; the others have no use on a phone.
    case WindowEvent::Type::PointerDown:
      if (event.button == 0) input.touchDown(event.finger, event.position);
      break;
    case WindowEvent::Type::PointerUp:
      if (event.button == 0) input.touchUp(event.finger, event.position);
      break;
    case WindowEvent::Type::PointerMove: input.touchMove(event.finger, event.position); break;
    case WindowEvent::Type::Scroll: input.addScroll(event.scroll.y); break;
    case WindowEvent::Type::KeyDown:
      if (auto key = keyFromName(event.key)) input.pressKey(*key);
      break;
    case WindowEvent::Type::KeyUp:
      if (auto key = keyFromName(event.key)) input.releaseKey(*key);
      break;
    case WindowEvent::Type::Background:
      if (scripted) {
        log::info("window: focus lost, the script plays on");
        break;
      }
      input.releaseAll();
      engine.app().enterBackground();
      break;
    case WindowEvent::Type::Foreground:
      if (!scripted) engine.app().enterForeground();
      break;
    case WindowEvent::Type::Resized:
    case WindowEvent::Type::Text: break;
  }
}

// From the shot's moment on, after the follow camera and the interface have had their
// say: the main camera straight above the level in play, its whole plan in view, and
// no interface over it. Before that the game plays as it would, so the view from above
// shows the same moment a follow-camera shot of the same run would.
void lookFromAbove(Engine& engine, double from) {
  engine.onPhase(frame::kScreenshotView, [&engine, from] {
    Camera* camera = Camera::main();
    if (!camera || engine.clock().unscaledTime() + 1e-9 < from) return;
    const glm::vec2 picture = camera->destinationSize();
    const float aspect = picture.y > 0.0f ? picture.x / picture.y : 1.0f;
    const auto above = MapFraming::abovePlayedLevel(engine, camera->fieldOfView, aspect, 1.0f);
    if (!above) return;
    camera->transform().setPositionAndRotation(*above, quatFromEuler({90.0f, 0.0f, 0.0f}));
    engine.service<Renderer>().overlay().clear();
  });
}

}  // namespace

int runHeadless(Engine& engine, const Options& options) {
  while (!engine.app().quitRequested() && !timeIsUp(engine, options)) engine.frame(options.frameStep);
  return engine.app().exitCode();
}

int runWindowed(Engine& engine, Window& window, const Options& options) {
  const bool scripted = !options.script.empty();
  engine.onPhase(frame::kWindowEvents, [&engine, &window, scripted] {
    while (auto event = window.poll()) deliver(engine, *event, scripted);
  });

  if (options.screenshotFromAbove) lookFromAbove(engine, options.screenshotAt);
  bool screenshotTaken = options.screenshot.empty();
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (!engine.app().quitRequested() && !timeIsUp(engine, options)) {
    const Clock::time_point now = Clock::now();
    // A given step makes the window's frames as repeatable as headless ones, so two
    // screenshots of the same moment can be compared.
    const double dt = options.frameStepGiven ? options.frameStep : std::chrono::duration<double>(now - last).count();
    last = now;
    engine.frame(dt);
    if (!screenshotTaken && engine.clock().unscaledTime() >= options.screenshotAt) {
      screenshotTaken = true;
      if (auto problem = window.savePng(options.screenshot); !problem.empty()) {
        std::cerr << "lamplight: --screenshot " << options.screenshot << ": " << problem << "\n";
        return 2;
      }
      log::info("screenshot: {}", options.screenshot);
    }
    window.swap();
  }
  if (!screenshotTaken) {
    std::cerr << "lamplight: --screenshot " << options.screenshot << ": the run ended before " << options.screenshotAt
              << " s\n";
    return 2;
  }
  return engine.app().exitCode();
}

}  // namespace lamplight
