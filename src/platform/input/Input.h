#pragma once

#include "platform/input/Key.h"

#include <glm/vec2.hpp>

#include <bitset>
#include <map>
#include <string>
#include <string_view>

namespace lamplight {

// What the game reads of the player's hands: named virtual axes written by on-screen
// controls (and the desktop keys), keys, and the pointer (mouse or first finger).
class Input {
 public:
  // Named axes read 0 until written; reading never creates one.
  float axis(std::string_view name) const;
  void setAxis(std::string_view name, float value);
  void resetAxis(std::string_view name) { setAxis(name, 0.0f); }
  void resetAllAxes();

  // Keys: "down" is true only in the frame the key went down.
  bool keyDown(Key key) const { return down_[index(key)]; }
  bool key(Key key) const { return held_[index(key)]; }
  void pressKey(Key key);
  void releaseKey(Key key);

  // Pointer in window pixels, y down.
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  glm::vec2 pointerDelta() const { return pointerDelta_; }
  float scroll() const { return scroll_; }
  void movePointer(glm::vec2 position);
  void pressPointer(glm::vec2 position);
  void releasePointer(glm::vec2 position);
  // The wheel also writes the axis "Mouse ScrollWheel" for the frame it turns in.
  void addScroll(float amount);

  // Called by the frame loop before this frame's input arrives.
  void beginFrame();

 private:
  static size_t index(Key key) { return static_cast<size_t>(key); }

  std::map<std::string, float, std::less<>> axes_;
  std::bitset<static_cast<size_t>(Key::Count)> held_;
  std::bitset<static_cast<size_t>(Key::Count)> down_;
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  float scroll_ = 0.0f;
};

}  // namespace lamplight
