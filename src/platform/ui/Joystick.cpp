/*
 * Turns a finger's offset from the stick's centre into two axes and a knob position. Press and
 * drag run the same code, and the held flag marks the first event of a hold.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"

#include <algorithm>

namespace lamplight {

void Joystick::follow(const PointerEvent& event) {
  // Taken once per hold; taken on later moves, it would record the displaced knob and let it
  // drift.
  if (!held_ && knob) knobRest_ = knob->anchoredPosition;
  held_ = true;
  const float unit = event.unitScale > 0.0f ? event.unitScale : 1.0f;
  const float reach = radius > 0.0f ? radius : std::min(event.rect.width, event.rect.height) * 0.5f / unit;
  if (reach <= 0.0f) return;
  // Screen y runs down; the stick's up is positive.
  glm::vec2 offset = (event.position - event.rect.center()) / unit;
  offset.y = -offset.y;
  glm::vec2 value = offset / reach;
  // Scaling by the length keeps the direction: (1.2, 1.6) has length 2 and becomes (0.6, 0.8).
  if (const float length = glm::length(value); length > 1.0f) value /= length;
  write(value);
  if (knob) knob->anchoredPosition = knobRest_ + value * reach;
}

void Joystick::letGo() {
  if (!held_) return;
  held_ = false;
  write({0.0f, 0.0f});
  if (knob) knob->anchoredPosition = knobRest_;
}

void Joystick::write(glm::vec2 value) {
  value_ = value;
  Input& input = engine().input();
  input.setAxis(horizontalAxis, value.x);
  input.setAxis(verticalAxis, value.y);
}

void Joystick::describe(Describer<Joystick>& d) {
  d.field("horizontalAxis", &Joystick::horizontalAxis).field("verticalAxis", &Joystick::verticalAxis);
  d.field("radius", &Joystick::radius).field("knob", &Joystick::knob);
}

}  // namespace lamplight
