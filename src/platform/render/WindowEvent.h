#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace lamplight {

// What the window reports, without SDL types. Positions are in drawable pixels from
// the top-left, y down, the same pixels the painter draws in.
struct WindowEvent {
  enum class Type {
    Quit,         // the window was closed
    Resized,      // `size` is the new drawable size
    PointerDown,  // mouse button or finger
    PointerUp,
    PointerMove,
    Scroll,       // `scroll`: wheel steps, y positive away from the user
    KeyDown,      // `key`, repeats excluded
    KeyUp,
    Text,         // `text`: typed UTF-8
    Background,   // focus lost, minimised, or a phone's app sent to the background
    Foreground    // focus back, restored, or the app in front again
  };

  static constexpr int64_t kMouse = -1;  // `finger` of mouse events

  Type type = Type::Quit;
  glm::vec2 position{0.0f};
  int button = 0;  // 0 left (and fingers), 1 right, 2 middle
  int64_t finger = kMouse;
  glm::vec2 scroll{0.0f};
  glm::ivec2 size{0};
  // Names as the input layer knows them: "Escape", "A", "Alpha1", "LeftShift",
  // "UpArrow", "F1"...; other keys by SDL's own name.
  std::string key;
  std::string text;
};

}  // namespace lamplight
