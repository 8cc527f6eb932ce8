/*
 * Exercises small engine services one at a time: random numbers, opening addresses, input state,
 * the log and the analytics file. Effects are caught in memory by an opener callback or a log
 * capture, except for analytics, whose file is read back from a temporary directory.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace lamplight {
namespace {

// Integer ranges leave out the upper bound, so range(2, 6) yields 2 to 5. An empty or reversed
// range gives back its first argument.
TEST(Random, RangesAndSeeds) {
  Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = a.range(2, 6);
    EXPECT_EQ(value, b.range(2, 6));
    seen.insert(value);
    const float real = a.range(-1.0f, 1.0f);
    // The result is dropped, but the draw keeps b in step with a; without it the next integers
    // would differ.
    b.range(-1.0f, 1.0f);
    EXPECT_GE(real, -1.0f);
    EXPECT_LE(real, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(a.range(3, 3), 3);
  EXPECT_EQ(a.range(5, 1), 5);
}

TEST(Application, OpensOnlyWebAndStoreAddresses) {
  Application app;
  std::vector<std::string> opened;
  app.setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  log::Capture capture;
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"market://details?id=com.studio.lamplight", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:example.org", false},
      {"https://example.org/\n--flag", false},
      {"; rm -rf /", false},
      {"", false},
  };
  // The scheme is matched without regard to case, "https:" without the slashes is refused, and so
  // is a line break inside an otherwise valid address. The three accepted addresses reach the
  // opener; the six refused ones account for the six messages.
  for (auto& c : cases) EXPECT_EQ(app.openURL(c.url), c.opens) << c.url;
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(capture.messages().size(), 6u);
}

TEST(Input, AxesAndKeysPerFrame) {
  Engine engine;
  Input& input = engine.input();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  input.setAxis("Vertical", 0.5f);
  input.pressKey(Key::Escape);
  EXPECT_TRUE(input.keyDown(Key::Escape));
  // The end of the frame clears the "went down" state, while the key stays held and the axis keeps
  // its value until it is reset.
  engine.frame(1.0 / 60);
  EXPECT_FALSE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.key(Key::Escape));
  EXPECT_EQ(input.axis("Vertical"), 0.5f);
  input.resetAllAxes();
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST(Log, LinesCarryTheLoopClock) {
  log::Capture capture;
  log::setClock(12.345);
  log::line("Level Complete Fun");
  ASSERT_EQ(capture.lines().size(), 1u);
  // The time is padded to eight characters with two decimals.
  EXPECT_EQ(capture.lines()[0], "[   12.35] info: Level Complete Fun");
  EXPECT_TRUE(capture.contains("Level Complete Fun"));
  // The log clock is shared by the whole process, so it is put back for the tests that follow.
  log::setClock(0);
}

}  // namespace
}  // namespace lamplight

#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace lamplight {
namespace {

TEST(Analytics, RecordsOneJsonLinePerEvent) {
  // The process id keeps test processes running side by side out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("lamplight-analytics-" + std::to_string(::getpid()));
  Engine engine;
  auto& analytics = engine.service<Analytics>();
  analytics.open(dir);
  // Moves the clock to 0.5 s, which the first event must carry as "t".
  engine.frame(0.5);
  // levelStart puts the event name into level_name over the caller's value; customEvent leaves its
  // data as given.
  analytics.levelStart("level_start", {{"level_index", 3}, {"level_name", std::string("ignored")}});
  analytics.customEvent("level_complete2", {{"level_index", 2}});
  // Read while the service still has its log open, so events must reach the file as they are
  // recorded.
  std::ifstream in(dir / "analytics.jsonl");
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(in, first));
  ASSERT_TRUE(std::getline(in, second));
  EXPECT_FALSE(std::getline(in, extra));
  auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
  EXPECT_EQ(a["event"], "level_start");
  EXPECT_EQ(a["data"], (nlohmann::json{{"level_index", 3}, {"level_name", "level_start"}}));
  EXPECT_DOUBLE_EQ(a["t"].get<double>(), 0.5);
  EXPECT_EQ(a["utc"].get<std::string>().size(), 24u);
  EXPECT_EQ(b["event"], "level_complete2");
  EXPECT_EQ(b["data"], (nlohmann::json{{"level_index", 2}}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lamplight
