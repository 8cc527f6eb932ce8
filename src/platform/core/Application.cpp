/*
 * Decides which addresses may leave the program and keeps the quit request and the foreground
 * state. openURL() checks an address with isOpenableURL() before handing it to the opener, which
 * is SDL's unless replaced. quit() only records the request and exit code for others to read.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace lamplight {
namespace {

bool systemOpen(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

// Without a colon the result is empty, which matches no accepted scheme. The unsigned char
// matters: std::tolower is undefined for negative values.
std::string lowerScheme(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

}  // namespace

Application::Application() : opener_(systemOpen) {}

bool Application::isOpenableURL(std::string_view url) {
  // Control characters could smuggle a second argument to a handler.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  const std::string scheme = lowerScheme(url);
  // "market:" is 7 characters, so something must follow it.
  if (scheme == "market") return url.size() > 7;
  if (scheme != "http" && scheme != "https") return false;
  const auto rest = url.substr(scheme.size() + 1);
  return rest.size() > 2 && rest.substr(0, 2) == "//";
}

bool Application::openURL(std::string_view url) {
  if (!isOpenableURL(url)) {
    log::warn("refused to open address \"{}\": only http, https and market addresses open", url);
    return false;
  }
  return opener_(std::string(url));
}

void Application::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Application::enterBackground() {
  if (!inForeground_) return;
  inForeground_ = false;
  ++backgroundCount_;
  log::info("app: in the background");
}

void Application::enterForeground() {
  if (inForeground_) return;
  inForeground_ = true;
  log::info("app: in the foreground");
}

}  // namespace lamplight
