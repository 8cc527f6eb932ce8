/*
 * Counts analytics events and, once a folder is set, appends them as JSON lines to a file there.
 * The level events merge the level name into the caller's data before they reach record; custom
 * events go to it as given. open sets the path that record checks, so events sent before it raise
 * the count but leave no line.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>

namespace lamplight {
namespace {

std::string utcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

void Analytics::open(const std::filesystem::path& dataDir) {
  // The error is dropped here; a folder that could not be made shows up when record fails to
  // write, which logs a single warning.
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  file_ = dataDir / "analytics.jsonl";
}

Analytics::EventData Analytics::withLevelName(std::string_view levelName, const EventData& data) {
  EventData merged{{"level_name", std::string(levelName)}};
  // emplace leaves an existing key alone, so a caller's own "level_name" entry does not replace
  // the argument.
  for (auto& [key, value] : data) merged.emplace(key, value);
  return merged;
}

void Analytics::levelStart(std::string_view levelName, const EventData& data) {
  record("level_start", withLevelName(levelName, data));
}

void Analytics::levelComplete(std::string_view levelName, const EventData& data) {
  record("level_complete", withLevelName(levelName, data));
}

void Analytics::customEvent(std::string_view name, const EventData& data) { record(name, data); }

void Analytics::record(std::string_view name, const EventData& data) {
  ++sent_;
  if (file_.empty()) return;
  nlohmann::json line;
  line["event"] = name;
  line["data"] = nlohmann::json::object();
  // Not a structured binding: clang before 16 cannot capture one in the lambda.
  for (auto& entry : data) std::visit([&](auto& v) { line["data"][entry.first] = v; }, entry.second);
  // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
  line["t"] = std::round(engine_.clock().unscaledTime() * 100.0) / 100.0;
  line["utc"] = utcNow();
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  if (!out && !warned_) {
    // Analytics must never stop the game; say it once.
    warned_ = true;
    log::warn("cannot write analytics to {}", file_.string());
  }
}

}  // namespace lamplight
