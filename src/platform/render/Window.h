#pragma once

#include "platform/render/WindowEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lamplight {

struct WindowOptions {
  std::string title = "Lamplight";
  glm::ivec2 size{1280, 720};
  bool resizable = true;
  bool vsync = true;
  // An OpenGL ES 3.0 context through EGL, as a phone has, instead of GL 3.3 core.
  // The renderer uses only what both offer; its shaders are built for the one made.
  bool gles = false;
};

// The desktop window with its GL context (3.3 core, or ES 3.0), current on the
// calling thread from creation. Everything drawn with GL needs one, and it must
// outlive them.
class Window {
 public:
  // Empty, with the reason logged, when there is no display or no suitable GL.
  static std::unique_ptr<Window> open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 drawableSize() const;
  void setVsync(bool on);
  void swap();

  // The next pending event, translated; empty when none is left.
  std::optional<WindowEvent> poll();

  // What has been drawn since the last swap, as RGBA rows from the top.
  std::vector<uint8_t> readPixels() const;
  // The same as a PNG file. Returns "" once every byte reached the file, else why not
  // (a missing folder, a folder in the way, a full disk).
  std::string savePng(const std::string& path) const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

}  // namespace lamplight
