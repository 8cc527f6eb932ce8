#include "Run.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;

// A short soak: matches of both roles, one after the other in one engine, each to its
// result, and the figures printed (the test suite runs it under the sanitizers too).
TEST(Soak, PlaysMatchesOfBothRolesInOneRunAndPrintsItsFigures) {
  TempDir data;
  const auto run = runLamplight("--headless --soak 2 --seed 3 --data-dir " + data.arg() + " --log " + data.arg() + "/log");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "soak: 2 matches (")) << run.out;
  EXPECT_TRUE(has(run.out, "resident memory ")) << run.out;
  const std::string log = test::readFile(data.path() / "log");
  EXPECT_TRUE(has(log, "autopilot: hiding")) << log;
  EXPECT_TRUE(has(log, "autopilot: seeking")) << log;
  EXPECT_TRUE(has(log, "soak: match 2 ")) << log;
}

}  // namespace
}  // namespace lamplight
