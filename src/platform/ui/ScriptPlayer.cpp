#include "platform/ui/ScriptPlayer.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

namespace lamplight {
namespace {

// Depth first in hierarchy order, inactive objects included.
Button* firstButtonNamed(const Object& object, const std::string& name, bool activeOnly) {
  if (object.name() == name && (!activeOnly || object.activeInHierarchy()))
    if (auto* button = object.getComponent<Button>()) return button;
  for (auto& child : object.children())
    if (Button* found = firstButtonNamed(*child, name, activeOnly)) return found;
  return nullptr;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine) : engine_(engine) {
  engine.onPhase(frame::kInputScript, [this] { step(); });
}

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
  while (next_ < script_.events.size() && script_.events[next_].time <= now) {
    const ScriptEvent& event = script_.events[next_];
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
    }
  }
}

bool ScriptPlayer::tap(const std::string& name) {
  glm::vec2 centre{0.0f};
  if (auto reason = refusal(name, centre)) {
    log::warn("script: cannot tap {}: {}", name, *reason);
    ++failures_;
    return false;
  }
  engine_.input().pressPointer(centre);
  lift_ = centre;
  return true;
}

Button* ScriptPlayer::findButton(const std::string& name, bool& foundInactive) const {
  foundInactive = false;
  for (auto& root : engine_.roots())
    if (Button* button = firstButtonNamed(*root, name, true)) return button;
  for (auto& root : engine_.roots())
    if (firstButtonNamed(*root, name, false)) foundInactive = true;
  return nullptr;
}

std::optional<std::string> ScriptPlayer::refusal(const std::string& name, glm::vec2& centre) const {
  bool foundInactive = false;
  Button* button = findButton(name, foundInactive);
  if (!button) return foundInactive ? "inactive" : "no such button";
  if (!button->usable()) return "unusable";
  const Ui& ui = engine_.service<Ui>();
  const auto placed = ui.placementOf(button->object());
  const Rect screen{0.0f, 0.0f, ui.screenSize().x, ui.screenSize().y};
  const Rect rect = placed ? placed->screenRect() : Rect{};
  centre = rect.center();
  if (rect.width <= 0.0f || rect.height <= 0.0f || !screen.contains(centre)) return "not on screen";
  const Ui::Hit hit = ui.hitTest(centre);
  if (hit.control == Ref<PointerControl>(button)) return std::nullopt;
  if (Object* cover = hit.object.get()) return "covered by " + cover->name();
  return "not on screen";
}

}  // namespace lamplight
