#include "Run.h"

#include <gtest/gtest.h>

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

// The time stamp of the first log line with `text` after the line with `after`; -1 if none.
double stampAfter(const std::string& out, const std::string& after, const std::string& text) {
  const size_t from = out.find(after);
  const size_t at = from == std::string::npos ? from : out.find(text, from);
  if (at == std::string::npos) return -1.0;
  return std::stod(out.substr(out.rfind('[', at) + 1));
}

// From launch to the first match and back to it, as a player taps through: the first
// run goes through the whole tutorial; the next one skips it and opens with the level's
// briefing, which holds the countdown until it is closed.
// The walk starts at the splash, after the ad manager's start-up scene, with the
// sandbox networks serving no interstitials, so its taps keep their times (consent and
// the ads have tests of their own).
TEST(FirstRun, FromLaunchThroughTheTutorialToAMatchAndStraightToTheMatchAfterwards) {
  TempDir data;
  std::ofstream(data.path() / "ads.json")
      << R"({"admob": {"interstitial": {"enabled": false}}, "applovin": {"interstitial": {"enabled": false}},
             "chartboost": {"interstitial": {"enabled": false}}, "kestrel": {"interstitial": {"enabled": false}},
             "facebook": {"interstitial": {"enabled": false}}})";
  const std::string flags = "--headless --seed 7 --scene Splash --ads '" + (data.path() / "ads.json").string() + "'";
  const auto first = writeScript(data, "first.txt",
                                 "2.0 tap btn_Play\n3.0 tap BtnSeeker\n4.0 tap btnLevel1\n5.0 tap NextBtn\n"
                                 "7.0 axis Vertical 1\n12.0 axis Vertical 0\n"  // walk until the lamp catches the bot
                                 "17.5 tap OpenBtn\n20.0 tap btnFreeze\n21.0 tap btnDrone\n22.0 tap btnStealth\n"
                                 "28.0 quit\n");
  auto run = runLamplight(flags + " --data-dir " + data.arg() + " --script " + first + " --seconds 40");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "info: Captured\n")) << run.out;
  EXPECT_TRUE(has(run.out, "info: level 1\n")) << "the match opened after the tutorial\n" << run.out;
  auto progress = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  EXPECT_TRUE(has(progress.out, "tutorial=1\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "gamestate=1\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "seekerlevel=1\n")) << progress.out;
  EXPECT_TRUE(has(progress.out, "currentplayer=0\n")) << progress.out;
  EXPECT_LT(stampAfter(run.out, "info: level 1\n", "Case Walk"), 0.0) << "the first match's briefing is still open";

  const auto again = writeScript(data, "again.txt",
                                 "2.0 tap btn_Play\n3.0 tap BtnSeeker\n4.0 tap btnLevel1\n5.0 tap NextBtn\n"
                                 "10.0 tap btnCloseBriefing\n20.0 quit\n");
  run = runLamplight(flags + " --data-dir " + data.arg() + " --script " + again + " --seconds 30");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(has(run.out, "info: level 1\n")) << run.out;
  // No tutorial this time: the match opens at about 6 s, and the hider bots leave for
  // their first hide points 3 s of match time in; the briefing holds that time until
  // it closes at 10 s, so they run at 13 s rather than 9 s.
  const double loaded = stampAfter(run.out, "", "info: level 1\n");
  EXPECT_NEAR(loaded, 6.0, 0.5);
  EXPECT_NEAR(stampAfter(run.out, "info: level 1\n", "Case Walk"), 13.0, 0.3);
}

}  // namespace
}  // namespace lamplight
