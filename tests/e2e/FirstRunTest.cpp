#include "Run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace lamplight {
namespace {

using test::runLamplight;
using test::TempDir;

std::string writeScript(const TempDir& dir, const std::string& name, const std::string& text) {
  const auto path = dir.path() / name;
  std::ofstream(path) << text;
  return "'" + path.string() + "'";
}

bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// When the match's first level event was written, in seconds since launch; -1 if never.
double firstLevelStart(const TempDir& data) {
  std::ifstream in(data.path() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object() && record.value("event", "") == "level_start2") return record.value("t", -1.0);
  }
  return -1.0;
}

// From launch to the first match and back to it, as a player taps through: the first
// run goes through the whole tutorial; the next one skips it and opens with the level's
// briefing, which holds the countdown until it is closed.
TEST(FirstRun, FromLaunchThroughTheTutorialToAMatchAndStraightToTheMatchAfterwards) {
  TempDir data;
  const auto first = writeScript(data, "first.txt",
                                 "2.0 tap btn_Play\n3.0 tap BtnHider\n4.0 tap btnLevel1\n5.0 tap NextBtn\n"
                                 "7.0 axis Vertical 1\n12.0 axis Vertical 0\n"  // walk until the lamp catches the bot
                                 "17.5 tap OpenBtn\n20.0 tap btnFreeze\n21.0 tap btnDrone\n22.0 tap btnStealth\n"
                                 "28.0 quit\n");
  auto run = runLamplight("--headless --seed 7 --data-dir " + data.arg() + " --script " + first + " --seconds 40");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "info: Captured\n")) << run.out;
  EXPECT_TRUE(has(run.out, "info: level 1\n")) << "the match opened after the tutorial\n" << run.out;
  auto progress = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  EXPECT_TRUE(has(progress.out, "tutorial=1\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "gamestate=0\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "hiderlevel=1\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "currentplayer=0\n")) << progress.out;
  EXPECT_LT(firstLevelStart(data), 0.0) << "the briefing of the first match is still open";

  const auto again = writeScript(data, "again.txt",
                                 "2.0 tap btn_Play\n3.0 tap BtnHider\n4.0 tap btnLevel1\n5.0 tap NextBtn\n"
                                 "10.0 tap btnCloseBriefing\n20.0 quit\n");
  std::filesystem::remove(data.path() / "analytics.jsonl");
  run = runLamplight("--headless --seed 7 --data-dir " + data.arg() + " --script " + again + " --seconds 30");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "info: level 1\n")) << run.out;
  // No tutorial this time: the match opens at about 6 s, and its countdown (1 s, 5 counts, "GO") only runs once
  // the briefing closes at 10 s, so the hiding starts at 17 s rather than 13 s.
  EXPECT_NEAR(firstLevelStart(data), 17.0, 0.6);
}

}  // namespace
}  // namespace lamplight
