#include "Run.h"

#include <gtest/gtest.h>

#include <string>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;

std::string lastLine(const std::string& out) {
  const size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A bounded run over the flow from the first launch: every invariant holds, the
// tutorial is played through into matches, and the figures name the seed and the
// scenes it reached.
TEST(Monkey, ABoundedRunKeepsEveryInvariant) {
  TempDir data;
  const auto run = runLamplight("--headless --monkey 3000 --seed 11 --data-dir " + data.arg() + " --log " + data.arg() +
                                "/log");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "monkey: 3000 events of seed 11,")) << run.out;
  for (const char* scene : {"Startup=", "Splash=", "MainMenu=", "LevelSelection=", "CharacterSelection=", "TutorialScene=", "GamePlay="})
    EXPECT_TRUE(has(run.out, scene)) << scene << "\n" << run.out;
}

// A start outside what the game can hold stops the run at its first look, with the
// events so far and one summary line naming the seed, the event and the fault; a
// negative balance given on purpose is no fault.
TEST(Monkey, StopsWithTheSeedAndEventAtTheFirstBrokenInvariant) {
  struct Case {
    const char* set;
    const char* fault;
  };
  for (const Case& c : {Case{"hiderlevel=99", "hider level 99 outside 1.."},
                        Case{"seekerlevelUnlock=0", "seeker unlock 0 outside 1.."},
                        Case{"tutorial=2", "tutorial flag 2"}}) {
    SCOPED_TRACE(c.set);
    TempDir data;
    const auto run = runLamplight("--headless --monkey 50 --seed 5 --set " + std::string(c.set) + " --data-dir " +
                                  data.arg() + " --log " + data.arg() + "/log");
    EXPECT_EQ(run.status, 4) << run.out;
    const std::string summary = lastLine(run.out);
    EXPECT_TRUE(has(summary, "monkey: broke at event ")) << run.out;
    EXPECT_TRUE(has(summary, " of seed 5 ")) << summary;
    EXPECT_TRUE(has(summary, c.fault)) << summary;
    EXPECT_TRUE(has(summary, "replay with --monkey ")) << summary;
  }
  TempDir data;
  const auto run = runLamplight("--headless --monkey 200 --seed 5 --set coins=-40 --data-dir " + data.arg() +
                                " --log " + data.arg() + "/log");
  EXPECT_EQ(run.status, 0) << run.out;
}

// The same seed on a fresh data folder plays the same events.
TEST(Monkey, TheSameSeedPlaysTheSameRun) {
  std::string runs[2];
  for (std::string& out : runs) {
    TempDir data;
    const auto run = runLamplight("--headless --monkey 400 --seed 23 --data-dir " + data.arg() + " --log " +
                                  data.arg() + "/log --log-level debug");
    ASSERT_EQ(run.status, 0) << run.out;
    out = test::readFile(data.path() / "log");
  }
  auto events = [](const std::string& log) {
    std::string lines;
    for (size_t at = log.find("monkey: #"); at != std::string::npos; at = log.find("monkey: #", at + 1))
      lines += log.substr(at, log.find('\n', at) - at) + "\n";
    return lines;
  };
  EXPECT_FALSE(events(runs[0]).empty());
  EXPECT_EQ(events(runs[0]), events(runs[1]));
}

TEST(Monkey, NeedsHeadlessAndItsOwnDataFolder) {
  TempDir data;
  for (const std::string& args : {"--monkey 10 --data-dir " + data.arg(), std::string("--headless --monkey 10"),
                                  "--headless --monkey 0 --data-dir " + data.arg(),
                                  "--headless --monkey 10 --autoplay --data-dir " + data.arg()}) {
    SCOPED_TRACE(args);
    const auto run = runLamplight(args);
    EXPECT_EQ(run.status, 2) << run.out;
  }
}

}  // namespace
}  // namespace lamplight
