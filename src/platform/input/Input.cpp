/*
 * Collects input events into state that the game can poll during a frame. Press, move and lift
 * events update the key bits, the touch list and the axes, and one finger at a time also drives
 * the pointer. beginFrame() clears what lasts a single frame, so it has to run before the new
 * events or it would wipe them.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace lamplight {

namespace {
constexpr std::string_view kScrollAxis = "Mouse ScrollWheel";
}  // namespace

float Input::axis(std::string_view name) const {
  auto found = axes_.find(name);
  return found == axes_.end() ? 0.0f : found->second;
}

void Input::setAxis(std::string_view name, float value) {
  auto found = axes_.find(name);
  if (found == axes_.end()) axes_.emplace(std::string(name), value);
  else found->second = value;
}

void Input::resetAllAxes() {
  for (auto& entry : axes_) entry.second = 0.0f;
}

void Input::pressKey(Key key) {
  // A repeated press of a held key isn't a new one. Releasing leaves down_ set, so a tap within
  // one frame is still seen.
  if (!held_[index(key)]) down_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::releaseKey(Key key) { held_[index(key)] = false; }

// The result points into touches_ and is valid only until that vector grows or shrinks.
Touch* Input::find(int64_t finger) {
  auto found = std::find_if(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.finger == finger; });
  return found == touches_.end() ? nullptr : &*found;
}

void Input::pointTo(glm::vec2 position) {
  pointerDelta_ += position - pointer_;
  pointer_ = position;
}

void Input::touchDown(int64_t finger, glm::vec2 position) {
  Touch* touch = find(finger);
  if (touch && touch->held) return touchMove(finger, position);
  if (!touch) {
    touches_.push_back(Touch{finger, position});
    touch = &touches_.back();
  }
  // Zero for a new finger. One lifted and pressed again in the same frame reuses its entry, so the
  // jump adds to its movement and released stays set.
  touch->delta += position - touch->position;
  touch->position = position;
  touch->held = true;
  touch->pressed = true;
  if (!pointerFinger_) {
    pointerFinger_ = finger;
    pointTo(position);
    pointerHeld_ = true;
    pointerPressed_ = true;
  }
}

void Input::touchMove(int64_t finger, glm::vec2 position) {
  Touch* touch = find(finger);
  if (touch && touch->held) {
    touch->delta += position - touch->position;
    touch->position = position;
  }
  // With no finger down, only the mouse moves the pointer.
  const bool follows = pointerFinger_ ? *pointerFinger_ == finger : finger == kMouse;
  if (follows) pointTo(position);
}

void Input::touchUp(int64_t finger, glm::vec2 position) {
  Touch* touch = find(finger);
  if (!touch || !touch->held) return;
  touch->delta += position - touch->position;
  touch->position = position;
  touch->held = false;
  touch->released = true;
  // Fingers still down don't inherit the pointer; the next new press takes it.
  if (pointerFinger_ == finger) {
    pointerFinger_.reset();
    pointTo(position);
    pointerHeld_ = false;
    pointerReleased_ = true;
  }
}

void Input::releaseAll() {
  held_.reset();
  for (const Touch& touch : std::vector<Touch>(touches_))
    if (touch.held) touchUp(touch.finger, touch.position);
}

void Input::movePointer(glm::vec2 position) { touchMove(kMouse, position); }

void Input::beginFrame() {
  down_.reset();
  // Only fingers lifted before this call go, so a lift stays visible for one frame.
  std::erase_if(touches_, [](const Touch& t) { return !t.held; });
  for (Touch& touch : touches_) {
    touch.pressed = false;
    touch.released = false;
    touch.delta = glm::vec2(0.0f);
  }
  pointerPressed_ = false;
  pointerReleased_ = false;
  pointerDelta_ = glm::vec2(0.0f);
  // A wheel at rest reads 0; an axis a script holds is not the wheel's to clear.
  if (scroll_ != 0.0f) setAxis(kScrollAxis, 0.0f);
  scroll_ = 0.0f;
}

void Input::addScroll(float amount) {
  // Several turns in a frame add up: 1 and then 2 leave the axis at 3.
  scroll_ += amount;
  setAxis(kScrollAxis, scroll_);
}

}  // namespace lamplight
