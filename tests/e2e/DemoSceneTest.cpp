/*
 * Plays timed tap scripts against the Demo scene and reads the outcome from exit status and log.
 * Together the tests separate three endings: 0 when every tap lands, 3 when a tap fails while the
 * run goes on, and 2 when the script itself cannot be parsed.
 */
#include "Run.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;
using test::writeScript;

TEST(DemoScript, TapsRunTheButtonsOperation) {
  TempDir data;
  const auto script = writeScript(data, "# two taps, then quit\n0.5 tap btn_Tap\n1.0 tap btn_Tap\n1.5 quit\n");
  auto run = runLamplight("--headless --scene Demo --data-dir " + data.arg() + " --script " + script + " --seconds 5");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "info: demo: tapped 1\n")) << run.out;
  EXPECT_TRUE(has(run.out, "info: demo: tapped 2\n")) << run.out;
  // quit at 1.5 s, long before --seconds
  EXPECT_FALSE(has(run.out, "demo: tapped 3"));
}

TEST(DemoScript, TapsThatCannotLandAreLoggedAndFailTheRun) {
  TempDir data;
  // The valid tap must come last: placed earlier, it would land even if a failure stopped the
  // script.
  const auto script = writeScript(data,
                                  "0.2 tap btn_Missing\n0.4 tap btn_Locked\n0.6 tap btn_Covered\n"
                                  "0.8 tap btn_Tap\n");
  auto run = runLamplight("--headless --scene Demo --data-dir " + data.arg() + " --script " + script + " --seconds 1.5");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_TRUE(has(run.out, "script: cannot tap btn_Missing: no such button\n")) << run.out;
  EXPECT_TRUE(has(run.out, "script: cannot tap btn_Locked: unusable\n")) << run.out;
  EXPECT_TRUE(has(run.out, "script: cannot tap btn_Covered: covered by Card\n")) << run.out;
  // the run went on after the failures
  EXPECT_TRUE(has(run.out, "demo: tapped 1\n")) << run.out;
}

TEST(DemoScript, ABadLineStopsTheRunBeforeItStarts) {
  TempDir data;
  // The bad time stands behind a valid line, so the expected "input.txt:2:" shows that the message
  // counts lines from 1.
  const auto script = writeScript(data, "0.5 tap btn_Tap\nsoon tap btn_Tap\n");
  auto run = runLamplight("--headless --scene Demo --data-dir " + data.arg() + " --script " + script);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(has(run.out, "input.txt:2:")) << run.out;
}

}  // namespace
}  // namespace lamplight
