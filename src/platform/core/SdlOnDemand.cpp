// SDL is opened the first time the engine calls it, not at launch: its window and
// sound back ends bring in some fifty libraries, and loading them was a fifth of a
// headless run's start, which never opens a window or a sound device. Every SDL
// function the engine calls is defined here and forwards to the library. Where it
// cannot be opened, each call fails as SDL reports failure (no window, no device, no
// folder) and SDL_GetError() says why.
#include <SDL.h>

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
  void* handle = nullptr;
  std::string error;

  Library() {
    handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) error = std::string("SDL could not be loaded: ") + dlerror();
  }
};

const Library& library() {
  static const Library opened;
  return opened;
}

// Looked up once per function; null when the library or the function is missing.
template <auto Declared>
auto resolved(const char* name) {
  using Function = decltype(Declared);
  static const Function found =
      library().handle ? reinterpret_cast<Function>(dlsym(library().handle, name)) : nullptr;
  return found;
}

// Calls the library's `name`, or gives `failed` without it.
template <auto Declared, class Failed, class... Args>
auto call(const char* name, Failed failed, Args... args) {
  using Result = std::invoke_result_t<decltype(Declared), Args...>;
  const auto function = resolved<Declared>(name);
  if constexpr (std::is_void_v<Result>) {
    if (function) function(args...);
  } else {
    return function ? function(args...) : static_cast<Result>(failed);
  }
}

struct None {};

}  // namespace

extern "C" {

const char* SDL_GetError(void) {
  if (!library().handle) return library().error.c_str();
  return call<&SDL_GetError>("SDL_GetError", "");
}

int SDL_InitSubSystem(Uint32 flags) { return call<&SDL_InitSubSystem>("SDL_InitSubSystem", -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { call<&SDL_QuitSubSystem>("SDL_QuitSubSystem", None{}, flags); }
SDL_bool SDL_SetHint(const char* name, const char* value) {
  return call<&SDL_SetHint>("SDL_SetHint", SDL_FALSE, name, value);
}
void SDL_free(void* memory) { call<&SDL_free>("SDL_free", None{}, memory); }
char* SDL_GetPrefPath(const char* org, const char* app) {
  return call<&SDL_GetPrefPath>("SDL_GetPrefPath", nullptr, org, app);
}
int SDL_OpenURL(const char* url) { return call<&SDL_OpenURL>("SDL_OpenURL", -1, url); }

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  return call<&SDL_CreateWindow>("SDL_CreateWindow", nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { call<&SDL_DestroyWindow>("SDL_DestroyWindow", None{}, window); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  call<&SDL_GetWindowSize>("SDL_GetWindowSize", None{}, window, w, h);
}
int SDL_PollEvent(SDL_Event* event) { return call<&SDL_PollEvent>("SDL_PollEvent", 0, event); }
const char* SDL_GetKeyName(SDL_Keycode key) { return call<&SDL_GetKeyName>("SDL_GetKeyName", "", key); }

void SDL_GL_ResetAttributes(void) { call<&SDL_GL_ResetAttributes>("SDL_GL_ResetAttributes", None{}); }
int SDL_GL_SetAttribute(SDL_GLattr attribute, int value) {
  return call<&SDL_GL_SetAttribute>("SDL_GL_SetAttribute", -1, attribute, value);
}
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  return call<&SDL_GL_CreateContext>("SDL_GL_CreateContext", nullptr, window);
}
void SDL_GL_DeleteContext(SDL_GLContext context) {
  call<&SDL_GL_DeleteContext>("SDL_GL_DeleteContext", None{}, context);
}
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
  call<&SDL_GL_GetDrawableSize>("SDL_GL_GetDrawableSize", None{}, window, w, h);
}
int SDL_GL_SetSwapInterval(int interval) { return call<&SDL_GL_SetSwapInterval>("SDL_GL_SetSwapInterval", -1, interval); }
void SDL_GL_SwapWindow(SDL_Window* window) { call<&SDL_GL_SwapWindow>("SDL_GL_SwapWindow", None{}, window); }

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges) {
  return call<&SDL_OpenAudioDevice>("SDL_OpenAudioDevice", 0u, device, capture, desired, obtained, allowedChanges);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pause) {
  call<&SDL_PauseAudioDevice>("SDL_PauseAudioDevice", None{}, device, pause);
}
void SDL_LockAudioDevice(SDL_AudioDeviceID device) { call<&SDL_LockAudioDevice>("SDL_LockAudioDevice", None{}, device); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID device) {
  call<&SDL_UnlockAudioDevice>("SDL_UnlockAudioDevice", None{}, device);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID device) {
  call<&SDL_CloseAudioDevice>("SDL_CloseAudioDevice", None{}, device);
}

}  // extern "C"
