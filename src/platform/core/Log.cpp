/*
 * Formats log lines with the loop's time and sends them to whichever sinks the one logger holds.
 * setClock stores a value that ClockFlag reads when a line is formatted, so the clock has to be
 * set before logging for the stamp to be current. toFile swaps the sink list, while a Capture adds
 * a sink of its own and takes it out when destroyed. A new sink needs makeFormatter applied,
 * because spdlog otherwise gives it the default pattern.
 */
#include "platform/core/Log.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace lamplight::log {
namespace {

double loopClock = 0.0;

// %* prints the loop clock as "[   12.34]".
class ClockFlag : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
    char text[32];
    // Pads to eight characters with two decimals, so 12.34 gets three leading spaces. Wider values
    // push the message to the right.
    int n = std::snprintf(text, sizeof text, "[%8.2f]", loopClock);
    dest.append(text, text + n);
  }
  // spdlog clones a formatter to share it among several sinks, so the custom flag must be able to
  // copy itself.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<ClockFlag>(); }
};

std::unique_ptr<spdlog::formatter> makeFormatter() {
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  formatter->add_flag<ClockFlag>('*').set_pattern("%* %l: %v");
  return formatter;
}

std::shared_ptr<spdlog::logger> makeLogger() {
  // The _st sinks take no lock, so logging has to stay on one thread.
  auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
  auto made = std::make_shared<spdlog::logger>("lamplight", sink);
  made->set_formatter(makeFormatter());
  made->set_level(spdlog::level::info);
  made->flush_on(spdlog::level::warn);
  return made;
}

}  // namespace

spdlog::logger& logger() {
  static std::shared_ptr<spdlog::logger> instance = makeLogger();
  return *instance;
}

void setClock(double unscaledSeconds) { loopClock = unscaledSeconds; }
double clock() { return loopClock; }

std::string toFile(const std::string& path) {
  spdlog::sink_ptr sink;
  if (path.empty()) {
    sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
  } else {
    // The file sink would create every missing folder on the way.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder. Returning here leaves the
    // old sinks in place.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return "no folder " + folder.string();
    try {
      // true truncates an existing file, so the log starts empty.
      sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
    } catch (const spdlog::spdlog_ex& e) {
      return e.what();
    }
  }
  auto& sinks = logger().sinks();
  // This also drops the sink of a living Capture, so choose the file before making one.
  sinks.clear();
  sinks.push_back(std::move(sink));
  logger().set_formatter(makeFormatter());
  logger().flush_on(spdlog::level::info);
  return "";
}

void setLevel(spdlog::level::level_enum level) { logger().set_level(level); }

namespace {

struct NamedLevel {
  std::string_view name;
  spdlog::level::level_enum level;
};

constexpr std::array<NamedLevel, 6> kLevels{{{"trace", spdlog::level::trace},
                                             {"debug", spdlog::level::debug},
                                             {"info", spdlog::level::info},
                                             {"warn", spdlog::level::warn},
                                             {"error", spdlog::level::err},
                                             {"off", spdlog::level::off}}};

}  // namespace

const std::vector<std::string>& levelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const NamedLevel& level : kLevels) all.emplace_back(level.name);
    return all;
  }();
  return names;
}

// Matches exactly and with case: warn is found, while Warn and warning give nullopt.
std::optional<spdlog::level::level_enum> levelNamed(std::string_view name) {
  for (const NamedLevel& level : kLevels)
    if (level.name == name) return level.level;
  return std::nullopt;
}

struct Capture::Sink : spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  std::vector<std::string> messages;
  std::vector<std::string> lines;

 protected:
  // Both vectors grow by one per message, so the same index names the same message in each. The
  // line end that the formatter adds is cut off.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    messages.emplace_back(msg.payload.data(), msg.payload.size());
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    std::string text(formatted.data(), formatted.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    lines.push_back(std::move(text));
  }
  void flush_() override {}
};

// The logger's level still filters first, so debug messages are captured only after setLevel
// lowers it.
Capture::Capture() : sink_(std::make_shared<Sink>()) {
  sink_->set_formatter(makeFormatter());
  logger().sinks().push_back(sink_);
}

Capture::~Capture() {
  auto& sinks = logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> Capture::messages() const { return sink_->messages; }
std::vector<std::string> Capture::lines() const { return sink_->lines; }
bool Capture::contains(const std::string& message) const { return count(message) > 0; }
// Compares whole messages, not parts of them.
size_t Capture::count(const std::string& message) const {
  return static_cast<size_t>(std::count(sink_->messages.begin(), sink_->messages.end(), message));
}
void Capture::clear() {
  sink_->messages.clear();
  sink_->lines.clear();
}

}  // namespace lamplight::log
