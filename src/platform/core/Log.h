#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight::log {

// The one logger. Lines read "[   12.34] info: message", where the time is the game
// loop's unscaled time since launch, so headless runs are reproducible line for line.
spdlog::logger& logger();

// The loop writes its unscaled time here once a frame, before anything logs.
void setClock(double unscaledSeconds);
double clock();

// Replaces the sinks: a file when path is non-empty, otherwise standard error. Returns
// why the file cannot be written, or "" once it is the log. No folder is created: a
// mistyped path must not leave a tree of folders behind.
std::string toFile(const std::string& path);
void setLevel(spdlog::level::level_enum level);
// The levels by the names the command line takes: trace, debug, info, warn, error, off.
const std::vector<std::string>& levelNames();
std::optional<spdlog::level::level_enum> levelNamed(std::string_view name);

template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().error(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().debug(fmt, std::forward<Args>(args)...);
}

// The game's own text, written exactly as given (no formatting of braces).
inline void line(const std::string& text) { logger().info("{}", text); }

// Collects every line logged while it lives, for tests to assert on.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Messages only, without time and level.
  std::vector<std::string> messages() const;
  // Whole formatted lines, as they would appear in the log file.
  std::vector<std::string> lines() const;
  bool contains(const std::string& message) const;
  size_t count(const std::string& message) const;
  void clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace lamplight::log
