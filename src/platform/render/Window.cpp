/*
 * Owns an SDL window and its GL context, translates SDL events into WindowEvents and reads drawn
 * frames back. open puts the SDL resources into Handles as soon as video is up, so a later failure
 * just returns and the destructor releases whatever exists so far. Positions and sizes are
 * reported in drawable pixels, whichever unit SDL delivers them in. Reading pixels or saving a PNG
 * belongs between drawing and swap, because both take the back buffer.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lamplight {
namespace {

// SDL keycodes for letters and digits follow ASCII, so offsets within a range are enough: SDLK_c
// is 2 past SDLK_a and gives "C", SDLK_1 gives "Alpha1". The function keys F1 to F12 are
// consecutive too.
std::string keyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return "Alpha" + std::to_string(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
  switch (key) {
    // The back button of a phone acts as Escape.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_TAB: return "Tab";
    case SDLK_RETURN: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    default: return SDL_GetKeyName(key);
  }
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the order used here. Buttons
// beyond those three also come out as 0.
int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
  }
}

}  // namespace

// Keeps SDL types out of the header. The context goes before the window it was made for, and
// either may be null when open stopped halfway.
struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Mouse positions come in window units, which differ from pixels on dense screens.
  glm::vec2 toPixels(int x, int y) const {
    // Example: a window 1280 units wide with 2560 drawable pixels turns x = 100 into 200. The
    // lower bound of 1 avoids dividing by zero if the window has no extent.
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {x * float(pw) / std::max(w, 1), y * float(ph) / std::max(h, 1)};
  }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  // On X11 an ES context comes through EGL, as on a phone, rather than GLX.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, options.gles ? "1" : "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, options.gles ? "1" : "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("no window: {}", SDL_GetError());
    return nullptr;
  }
  // Created after SDL_InitSubSystem succeeded, because its destructor calls SDL_QuitSubSystem and
  // the two calls must balance.
  auto handles = std::make_unique<Handles>();
  // GL attributes are global to SDL and shape the pixel format of the next window, so they are
  // reset and set before SDL_CreateWindow. Changing them afterwards would not affect this window.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  handles->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.size.x, options.size.y, flags);
  // If the window fails the context stays null as well, so the one check below covers both
  // failures.
  if (handles->window) handles->context = SDL_GL_CreateContext(handles->window);
  const char* wanted = options.gles ? "OpenGL ES 3.0" : "GL 3.3 core";
  if (!handles->context) {
    log::error("no {} context: {}", wanted, SDL_GetError());
    return nullptr;
  }
  // A driver may return another kind or version of context than requested, so the result is
  // checked. epoxy reports versions as major * 10 + minor, 33 for 3.3, and needs the context to be
  // current, which SDL_GL_CreateContext has seen to.
  const bool gotEs = !epoxy_is_desktop_gl();
  if (gotEs != options.gles || epoxy_gl_version() < (options.gles ? 30 : 33)) {
    log::error("{} is needed, the driver offers {}{}.{}", wanted, gotEs ? "ES " : "", epoxy_gl_version() / 10,
               epoxy_gl_version() % 10);
    return nullptr;
  }
  log::info("window: {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::unique_ptr<Window> window(new Window(std::move(handles)));
  window->setVsync(options.vsync);
  return window;
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// Defined here because unique_ptr can destroy Handles only where the type is complete.
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(handles_->window, &size.x, &size.y);
  return size;
}

// Applies to the current context. A refusal is logged when vsync was asked for and is otherwise
// ignored; the window works either way.
void Window::setVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) log::warn("vsync unavailable: {}", SDL_GetError());
}

void Window::swap() { SDL_GL_SwapWindow(handles_->window); }

// Events without a translation are skipped inside the loop instead of being returned, so an empty
// result means that the queue is drained. Callers can loop until then.
std::optional<WindowEvent> Window::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    using T = WindowEvent::Type;
    switch (e.type) {
      case SDL_QUIT: out.type = T::Quit; return out;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.type = T::Quit; return out;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = T::Resized;
            // SDL's event carries the size in window units, so the drawable size is queried
            // instead.
            out.size = drawableSize();
            return out;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          // Minimising can also take the focus away, so two Background events in a row are
          // possible, and likewise two Foreground events on the way back.
          case SDL_WINDOWEVENT_MINIMIZED: out.type = T::Background; return out;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: out.type = T::Foreground; return out;
          default: break;
        }
        break;
      // A phone's lifecycle: the home button, a call, the app switcher.
      case SDL_APP_WILLENTERBACKGROUND: out.type = T::Background; return out;
      case SDL_APP_DIDENTERFOREGROUND: out.type = T::Foreground; return out;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers report themselves
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
        out.position = handles_->toPixels(e.button.x, e.button.y);
        out.button = buttonIndex(e.button.button);
        return out;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.type = T::PointerMove;
        out.position = handles_->toPixels(e.motion.x, e.motion.y);
        return out;
      case SDL_MOUSEWHEEL:
        out.type = T::Scroll;
        out.scroll = {e.wheel.preciseX, e.wheel.preciseY};
        // With natural scrolling SDL delivers inverted values and marks them as flipped; negating
        // them restores the usual sign.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.scroll = -out.scroll;
        return out;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
        // Finger coordinates are normalised to the window, so 0.5 on a drawable 1280 wide becomes
        // 640. The button keeps its default of 0.
        out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawableSize());
        out.finger = static_cast<int64_t>(e.tfinger.fingerId);
        return out;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        // The keycode follows the user's keyboard layout, not the physical place of the key.
        out.key = keyName(e.key.keysym.sym);
        return out;
      case SDL_TEXTINPUT:
        out.type = T::Text;
        out.text = e.text.text;
        return out;
      default: break;
    }
  }
  return std::nullopt;
}

// Leaves framebuffer 0 bound for reading. After a swap the contents of the back buffer are
// undefined, so call this first.
std::vector<uint8_t> Window::readPixels() const {
  const glm::ivec2 size = drawableSize();
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> pixels(row * size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Pack alignment is global GL state. Were it left at 8, a 3 pixel wide image would have its 12
  // byte rows padded to 16, and the read would run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL counts rows from the bottom.
  for (int y = 0; y < size.y / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, pixels.begin() + (size.y - 1 - y) * row);
  // The screen shows no alpha, whatever blending left in the buffer.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

std::string Window::savePng(const std::string& path) const {
  const glm::ivec2 size = drawableSize();
  const std::vector<uint8_t> pixels = readPixels();
  // Encoded in memory, then written with every step checked: stb's own file writer
  // reports success even when the disk took only part of it.
  std::string png;
  auto append = [](void* context, void* data, int count) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(count));
  };
  if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), size.x * 4)) return "could not encode the PNG";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  // Flushing pushes the buffered bytes out now, so a full disk shows up here and not after success
  // was reported.
  const bool whole = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  // Saved at once, because fclose may overwrite errno.
  const int writeError = errno;
  // fclose stands first in the condition so that the file is closed even after a failed write. The
  // earlier write error wins over one from closing.
  if (std::fclose(file) != 0 || !whole) return std::strerror(whole ? errno : writeError);
  return "";
}

}  // namespace lamplight
