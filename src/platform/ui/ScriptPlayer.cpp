/*
 * Replays a timed list of input events into the engine's Input, one step per frame. play() loads a
 * script, and the phase callback set in the constructor runs step(), which first undoes last
 * frame's key presses and tap, then advances running drags, then plays events that have fallen
 * due. Taps and drags name a control, which refusal() finds and hit-tests at its centre before a
 * touch is sent. Presses outlast a frame, so lift_, heldKeys_, fingersDown_ and drags_ carry what
 * is still down into the next step.
 */
#include "platform/ui/ScriptPlayer.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <type_traits>

namespace lamplight {
namespace {

// Script fingers sit far above any id a screen hands out; drags follow the numbered ones.
constexpr int64_t kScriptFingers = int64_t{1} << 48;
// Leaves the numbers 0 to 99 to the script's own fingers.
constexpr int64_t kDragFingers = kScriptFingers + 100;

// Depth first in hierarchy order, inactive objects included.
template <class Control>
Control* firstNamed(const Object& object, const std::string& name, bool activeOnly) {
  if (object.name() == name && (!activeOnly || object.activeInHierarchy()))
    if (auto* control = object.getComponent<Control>()) return control;
  for (auto& child : object.children())
    if (Control* found = firstNamed<Control>(*child, name, activeOnly)) return found;
  return nullptr;
}

// Two passes, so an active control wins over an inactive one of the same name that comes earlier
// in the hierarchy. foundInactive only tells the caller why nothing was returned.
template <class Control>
Control* findControl(const Engine& engine, const std::string& name, bool& foundInactive) {
  foundInactive = false;
  for (auto& root : engine.roots())
    if (Control* control = firstNamed<Control>(*root, name, true)) return control;
  for (auto& root : engine.roots())
    if (firstNamed<Control>(*root, name, false)) foundInactive = true;
  return nullptr;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine) : engine_(engine) {
  engine.onPhase(frame::kInputScript, [this] { step(); });
}

// Starts at the first event but keeps the failure count and whatever is still held or dragging.
// Event times are compared with the engine clock, not counted from this call.
void ScriptPlayer::play(Script script) {
  script_ = std::move(script);
  next_ = 0;
}

void ScriptPlayer::step() {
  Input& input = engine_.input();
  for (Key key : heldKeys_) input.releaseKey(key);
  heldKeys_.clear();
  bool pointerFree = true;
  if (lift_) {
    input.releasePointer(*lift_);
    lift_.reset();
    pointerFree = false;  // a new press in the frame of a release would read as neither
  }
  // Frame steps add up with rounding error; "1.0" means the frame that reads 1.0.
  const double now = engine_.clock().unscaledTime() + 1e-9;
  // Before the events, so a drag started below gets its first move in the next frame, not in the
  // frame of its press.
  moveDrags(now);
  // Stops at the first event not yet due, so an event listed behind a later one waits for it.
  while (next_ < script_.events.size() && script_.events[next_].time <= now) {
    const ScriptEvent& event = script_.events[next_];
    // Left unconsumed and tried again next frame. Two taps both timed 1.0 go down two frames
    // apart: down, up, down.
    if (event.kind == ScriptEvent::Kind::Tap && !pointerFree) break;
    ++next_;
    switch (event.kind) {
      case ScriptEvent::Kind::Tap:
        if (tap(event.name)) return;  // what follows waits for the release
        break;
      case ScriptEvent::Kind::Axis: input.setAxis(event.name, event.value); break;
      case ScriptEvent::Kind::Key:
        input.pressKey(event.key);
        heldKeys_.push_back(event.key);
        break;
      case ScriptEvent::Kind::Quit: engine_.app().quit(); break;
      case ScriptEvent::Kind::Down:
      case ScriptEvent::Kind::Move:
      case ScriptEvent::Kind::Up: finger(event); break;
      case ScriptEvent::Kind::Drag: startDrag(event); break;
      case ScriptEvent::Kind::Background:
        // As the window does: the fingers' lifts would never come.
        input.releaseAll();
        // A later Move or Up of these fingers counts as a failure until a new Down.
        fingersDown_.clear();
        engine_.app().enterBackground();
        break;
      case ScriptEvent::Kind::Foreground: engine_.app().enterForeground(); break;
    }
  }
}

bool ScriptPlayer::tap(const std::string& name) {
  glm::vec2 centre{0.0f};
  if (auto reason = refusal<Button>(name, centre)) {
    log::warn("script: cannot tap {}: {}", name, *reason);
    ++failures_;
    return false;
  }
  engine_.input().pressPointer(centre);
  lift_ = centre;
  return true;
}

void ScriptPlayer::startDrag(const ScriptEvent& event) {
  glm::vec2 centre{0.0f};
  if (auto reason = refusal<PointerControl>(event.name, centre)) {
    log::warn("script: cannot drag {}: {}", event.name, *reason);
    ++failures_;
    return;
  }
  Drag drag;
  // A fresh id for each drag, so drags that overlap in time stay separate touches.
  drag.finger = kDragFingers + nextDragFinger_++;
  drag.from = centre;
  // Canvas y runs up, the screen's down.
  drag.by = event.point * glm::vec2(unitScale(), -unitScale());
  drag.start = event.time;
  drag.seconds = event.seconds;
  engine_.input().touchDown(drag.finger, drag.from);
  drags_.push_back(drag);
}

void ScriptPlayer::moveDrags(double now) {
  Input& input = engine_.input();
  for (Drag& drag : drags_) {
    // Set by the previous step, whose move already reached the end point.
    if (drag.arrived) {
      input.touchUp(drag.finger, drag.from + drag.by);
      continue;
    }
    // Measured from the scripted start, not the frame that pressed: a drag from 2.0 lasting 0.5 is
    // halfway at 2.25, and a late frame catches up.
    const double done = std::min(1.0, (now - drag.start) / drag.seconds);
    input.touchMove(drag.finger, drag.from + drag.by * static_cast<float>(done));
    drag.arrived = done >= 1.0;
  }
  // Goes by the input's touches rather than by arrived, so a drag whose finger was let go some
  // other way is dropped too and cannot keep finished() false.
  std::erase_if(drags_, [&input](const Drag& drag) {
    return std::none_of(input.touches().begin(), input.touches().end(),
                        [&drag](const Touch& t) { return t.finger == drag.finger && t.held; });
  });
}

void ScriptPlayer::finger(const ScriptEvent& event) {
  Input& input = engine_.input();
  const int64_t id = kScriptFingers + event.finger;
  const auto down = std::find(fingersDown_.begin(), fingersDown_.end(), event.finger);
  if (event.kind == ScriptEvent::Kind::Down) {
    // A repeated Down is listed once, so a single Up clears it.
    if (down == fingersDown_.end()) fingersDown_.push_back(event.finger);
    input.touchDown(id, toScreen(event.point));
    return;
  }
  if (down == fingersDown_.end()) {
    log::warn("script: finger {} is not down (line {})", event.finger, event.line);
    ++failures_;
    return;
  }
  if (event.kind == ScriptEvent::Kind::Move) {
    input.touchMove(id, toScreen(event.point));
    return;
  }
  // A lift carries no point of its own here; the finger goes up where the input last had it.
  const auto touch = std::find_if(input.touches().begin(), input.touches().end(),
                                  [id](const Touch& t) { return t.finger == id; });
  input.touchUp(id, touch != input.touches().end() ? touch->position : glm::vec2(0.0f));
  fingersDown_.erase(down);
}

glm::vec2 ScriptPlayer::toScreen(glm::vec2 canvasPoint) const {
  const Placement root = engine_.service<Ui>().rootPlacement();
  return root.offset + root.scale * canvasPoint;
}

float ScriptPlayer::unitScale() const { return engine_.service<Ui>().rootPlacement().unitScale(); }

template <class Control>
std::optional<std::string> ScriptPlayer::refusal(const std::string& name, glm::vec2& centre) const {
  bool foundInactive = false;
  Control* control = findControl<Control>(engine_, name, foundInactive);
  if (!control) return foundInactive ? "inactive" : std::is_same_v<Control, Button> ? "no such button" : "no such control";
  if (!control->usable()) return "unusable";
  const Ui& ui = engine_.service<Ui>();
  const auto placed = ui.placementOf(control->object());
  const Rect screen{0.0f, 0.0f, ui.screenSize().x, ui.screenSize().y};
  const Rect rect = placed ? placed->screenRect() : Rect{};
  centre = rect.center();
  if (rect.width <= 0.0f || rect.height <= 0.0f || !screen.contains(centre)) return "not on screen";
  const Ui::Hit hit = ui.hitTest(centre);
  // Compares the control, not the object hit: a raycast target inside a button, such as its icon,
  // still resolves to that button.
  if (hit.control == Ref<PointerControl>(control)) return std::nullopt;
  if (Object* cover = hit.object.get()) return "covered by " + cover->name();
  return "not on screen";
}

}  // namespace lamplight
