#pragma once

#include "platform/input/Key.h"

#include <glm/vec2.hpp>

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

// One finger on the screen, in window pixels (y down). The mouse's left button is
// the finger `Input::kMouse`.
struct Touch {
  int64_t finger = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement this frame
  bool held = false;      // down now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame (all three: up, then down again)
};

// What the game reads of the player's hands: named virtual axes written by on-screen
// controls (and the desktop keys), keys, every finger on the screen, and the pointer
// (the mouse, or the first finger down while the mouse is not).
class Input {
 public:
  static constexpr int64_t kMouse = -1;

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

  // Fingers in the order they went down; a lifted one stays listed for the frame it
  // went up in. A move or lift of a finger that is not down is ignored, and a second
  // press of a held finger reads as a move (a lost lift).
  const std::vector<Touch>& touches() const { return touches_; }
  void touchDown(int64_t finger, glm::vec2 position);
  void touchMove(int64_t finger, glm::vec2 position);
  void touchUp(int64_t finger, glm::vec2 position);

  // Pointer in window pixels, y down.
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  glm::vec2 pointerDelta() const { return pointerDelta_; }
  float scroll() const { return scroll_; }
  // The mouse: its left button is a finger; without it, movement only moves the pointer.
  void movePointer(glm::vec2 position);
  void pressPointer(glm::vec2 position) { touchDown(kMouse, position); }
  void releasePointer(glm::vec2 position) { touchUp(kMouse, position); }
  // The wheel also writes the axis "Mouse ScrollWheel" for the frame it turns in.
  void addScroll(float amount);

  // Lifts every finger where it is and lets go of every key: when the game goes to
  // the background their own lifts may never arrive.
  void releaseAll();

  // Called by the frame loop before this frame's input arrives.
  void beginFrame();

 private:
  static size_t index(Key key) { return static_cast<size_t>(key); }
  Touch* find(int64_t finger);
  void pointTo(glm::vec2 position);

  std::map<std::string, float, std::less<>> axes_;
  std::bitset<static_cast<size_t>(Key::Count)> held_;
  std::bitset<static_cast<size_t>(Key::Count)> down_;
  std::vector<Touch> touches_;
  std::optional<int64_t> pointerFinger_;  // the finger the pointer follows while down
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  float scroll_ = 0.0f;
};

}  // namespace lamplight
