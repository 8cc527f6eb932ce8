#include "Run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lamplight {
namespace {

using test::runLamplight;
using test::readFile;
using test::TempDir;

double stampOf(const std::string& log, size_t at) {
  const size_t open = log.rfind('[', at);
  return std::stod(log.substr(open + 1));
}

// One match of the first level of a role, to its end, as the level report plays it;
// without the autopilot, the player only closes the level's briefing.
std::string playFirstLevel(const TempDir& data, int role, bool autoplay) {
  const std::string key = role == 1 ? "seekerlevel" : "hiderlevel";
  std::ofstream(data.path() / "close.txt") << "0.1 tap btnCloseBriefing\n";
  const std::string idle = " --script '" + (data.path() / "close.txt").string() + "'";
  const auto run = runLamplight("--headless --data-dir " + data.arg() + " --scene GamePlay --seed 3 --quit-after-match" +
                                " --seconds 400 --set tutorial=1 --set gamestate=" + std::to_string(role) + " --set " +
                                key + "=1 --log " + data.arg() + "/log" + (autoplay ? " --autoplay" : idle));
  EXPECT_EQ(run.status, 0) << run.out;
  return readFile(data.path() / "log");
}

// The pilot takes the controls when they are shown (after the countdown: 12 s for a
// seeker, 7 s for a hider), plays the match to a result, and the run stops on its
// own a few seconds after that result instead of running to --seconds.
TEST(Autopilot, PlaysEachRoleFromTheEndOfTheCountdownToAResult) {
  struct Case {
    int role;
    const char* announce;
    double playFrom;
  };
  for (const Case& c : {Case{1, "autopilot: seeking", 12.0}, Case{0, "autopilot: hiding", 7.0}}) {
    SCOPED_TRACE(c.announce);
    TempDir data;
    const std::string log = playFirstLevel(data, c.role, true);
    const size_t announced = log.find(c.announce);
    ASSERT_NE(announced, std::string::npos) << log;
    EXPECT_NEAR(stampOf(log, announced), c.playFrom, 0.1);

    const size_t won = log.find("Level Complete Fun");
    const size_t lost = log.find("Game Over Fun");
    const size_t result = std::min(won, lost);
    ASSERT_NE(result, std::string::npos) << log;
    const double ended = stampOf(log, log.size() - 1);
    EXPECT_LT(ended, stampOf(log, result) + 5.0);
    if (c.role == 1) {
      // A seeker wins only by its cone's catches, all of them after it took over.
      const size_t caught = log.find("Captured");
      ASSERT_NE(caught, std::string::npos) << log;
      EXPECT_GT(caught, announced);
    }
  }
}

// Standing still wins nothing in a seeker match: the time runs out.
TEST(Autopilot, AnIdlePlayerLetsTheSeekerClockRunOut) {
  TempDir data;
  const std::string log = playFirstLevel(data, 1, false);
  EXPECT_EQ(log.find("autopilot:"), std::string::npos);
  EXPECT_EQ(log.find("Captured"), std::string::npos);
  EXPECT_NE(log.find("Game Over Fun"), std::string::npos) << log;
}

}  // namespace
}  // namespace lamplight
