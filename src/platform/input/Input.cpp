#include "platform/input/Input.h"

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
  if (!held_[index(key)]) down_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::releaseKey(Key key) { held_[index(key)] = false; }

void Input::movePointer(glm::vec2 position) {
  pointerDelta_ += position - pointer_;
  pointer_ = position;
}

void Input::pressPointer(glm::vec2 position) {
  movePointer(position);
  pointerHeld_ = true;
  pointerPressed_ = true;
}

void Input::releasePointer(glm::vec2 position) {
  movePointer(position);
  pointerHeld_ = false;
  pointerReleased_ = true;
}

void Input::beginFrame() {
  down_.reset();
  pointerPressed_ = false;
  pointerReleased_ = false;
  pointerDelta_ = glm::vec2(0.0f);
  // A wheel at rest reads 0; an axis a script holds is not the wheel's to clear.
  if (scroll_ != 0.0f) setAxis(kScrollAxis, 0.0f);
  scroll_ = 0.0f;
}

void Input::addScroll(float amount) {
  scroll_ += amount;
  setAxis(kScrollAxis, scroll_);
}

}  // namespace lamplight
