#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/TypeRegistry.h"
#include "platform/ui/OptionalField.h"

namespace lamplight {
namespace {

// The first component of the object that describes the operation.
Component* componentWith(Object& target, const std::string& operation) {
  for (auto& component : target.components()) {
    const TypeInfo* info = TypeRegistry::global().find(*component);
    if (info && info->operation(operation)) return component.get();
  }
  return nullptr;
}

}  // namespace

Color Button::tint() const {
  if (!usable()) return colors.disabled;
  return pressed_ ? colors.pressed : colors.normal;
}

void Button::click() {
  // A copy: an action may change this list. An action may also replace the scene at
  // once, taking this button with it; the rest of the list then belongs to nobody.
  const std::vector<ButtonCall> calls = onClick;
  const Ref<Button> self(this);
  const std::string path = object().path();
  for (const ButtonCall& call : calls) {
    if (!self) return;
    Object* target = call.target.get();
    Component* component = target ? componentWith(*target, call.operation) : nullptr;
    if (!component) {
      log::warn("button {}: no operation \"{}\" on {}", path, call.operation,
                target ? target->path() : std::string("a missing target"));
      continue;
    }
    if (!callOperation(*component, call.operation, call.argument.value_or(0), call.argument.has_value()))
      log::warn("button {}: operation \"{}\" takes no argument", path, call.operation);
  }
}

void Button::pointerDown(const PointerEvent&) { pressed_ = true; }

void Button::pointerUp(const PointerEvent& event) {
  pressed_ = false;
  if (event.over && usable()) click();
}

void ButtonCall::describe(Describer<ButtonCall>& d) {
  d.field("target", &ButtonCall::target).field("operation", &ButtonCall::operation).field("argument", &ButtonCall::argument);
}

void ButtonColors::describe(Describer<ButtonColors>& d) {
  d.field("normal", &ButtonColors::normal).field("pressed", &ButtonColors::pressed).field("disabled", &ButtonColors::disabled);
}

void Button::describe(Describer<Button>& d) {
  d.field("interactable", &Button::interactable).field("onClick", &Button::onClick).field("colors", &Button::colors);
}

}  // namespace lamplight
