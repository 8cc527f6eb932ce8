#pragma once

#include "platform/core/Engine.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace lamplight {

// The analytics adapter. The shipped backend records each event as one JSON object a
// line in analytics.jsonl in the data directory:
//   {"event": "level_start", "data": {"level_index": 3, "level_name": "level_start"},
//    "t": 12.34, "utc": "2026-12-22T23:45:01.123Z"}
// where "t" is the loop's unscaled time, as in the log. Nothing leaves the device.
class Analytics : public Service {
 public:
  using Value = std::variant<int, double, bool, std::string>;
  using EventData = std::map<std::string, Value, std::less<>>;

  explicit Analytics(Engine& engine) : engine_(engine) {}

  // Until a folder is given, events are counted but not written.
  void open(const std::filesystem::path& dataDir);
  const std::filesystem::path& file() const { return file_; }

  // The standard level events: the level name goes under "level_name", then the
  // caller's entries whose keys are not already there.
  void levelStart(std::string_view levelName, const EventData& data);
  void levelComplete(std::string_view levelName, const EventData& data);
  // A custom event: its name and data as given.
  void customEvent(std::string_view name, const EventData& data);

  int eventsSent() const { return sent_; }

 private:
  void record(std::string_view name, const EventData& data);
  static EventData withLevelName(std::string_view levelName, const EventData& data);

  Engine& engine_;
  std::filesystem::path file_;
  int sent_ = 0;
  bool warned_ = false;
};

}  // namespace lamplight
