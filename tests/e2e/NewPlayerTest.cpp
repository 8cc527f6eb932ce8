#include "Run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace lamplight {
namespace {

using test::has;
using test::runLamplight;
using test::TempDir;
using test::writeScript;

// The time stamp of the `nth` (from 1) log line holding `text`; -1 if there is none.
double stampOf(const std::string& out, const std::string& text, int nth = 1) {
  size_t at = std::string::npos;
  for (size_t from = 0; nth-- > 0; from = at + 1)
    if ((at = out.find(text, from)) == std::string::npos) return -1.0;
  return std::stod(out.substr(out.rfind('[', at) + 1));
}

// Taps `offset` seconds after `base`, one a line.
std::string tapsAfter(double base, std::initializer_list<std::pair<double, const char*>> taps) {
  std::ostringstream script;
  for (const auto& [offset, line] : taps) script << base + offset << " " << line << "\n";
  return script.str();
}

// A new player's first session from a plain launch, every screen on the way: the
// consent question, the splash, the settings (mute, high quality), a seeker level, the
// tutorial, two matches won (the autopilot plays the thumbs, the script the taps), Next
// from the first result, Main menu from the second, a character bought with the coins
// won, a third match left through the pause panel, the sound still off in the
// settings, and the exit panel opened with the back key and confirmed.
// A match's end comes when the autopilot wins it; the run is the same for a seed, so
// each run learns when an end came and plays the taps after it in the next.
TEST(NewPlayer, PlaysFromLaunchThroughTwoWinsAndAPurchaseToTheExitPanel) {
  TempDir dir;
  const std::string opening =
      "0.5 tap btnAgree\n5.5 tap btn_Settings\n6.2 tap SoundOnBtn\n6.6 tap btn_QualityHigh\n7.0 tap btn_CloseSettings\n"
      "7.8 tap btn_Play\n8.8 tap BtnSeeker\n9.8 tap btnLevel1\n"
      "12.5 tap AdClose\n"  // the interstitial character selection opens with
      "13.0 tap NextBtn\n"
      "15.6 axis Vertical 1\n20.1 axis Vertical 0\n"  // the tutorial: walk until the lamp catches the bot
      "26.1 tap OpenBtn\n28.6 tap btnFreeze\n29.6 tap btnDrone\n30.6 tap btnStealth\n";
  // Every run starts from a fresh install.
  auto play = [&dir](const TempDir& data, const std::string& script, double seconds) {
    const auto file = writeScript(dir, script);
    return runLamplight("--headless --seed 11 --autoplay --data-dir " + data.arg() + " --script " + file +
                        " --seconds " + std::to_string(seconds));
  };
  auto run = play(TempDir(), opening, 100);
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_TRUE(has(run.out, "info: level 1\n")) << "the tutorial led to the match\n" << run.out;
  const double firstWin = stampOf(run.out, "info: Level Complete Fun");
  ASSERT_GT(firstWin, 0.0) << run.out;

  // The level-complete panel: 2 s later its interstitial, closable 2 s after that; the
  // store's review prompt (an odd level) under it; then Next.
  const std::string afterFirst =
      tapsAfter(firstWin, {{4.3, "tap AdClose"}, {4.7, "tap ReviewNotNow"}, {5.2, "tap nextButton"}});
  run = play(TempDir(), opening + afterFirst, firstWin + 100);
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_TRUE(has(run.out, "info: level 2\n")) << "Next played the next level\n" << run.out;
  const double secondWin = stampOf(run.out, "info: Level Complete Fun", 2);
  ASSERT_GT(secondWin, 0.0) << run.out;

  const std::string afterSecond = tapsAfter(secondWin, {
                                                           {4.3, "tap AdClose"},
                                                           {4.8, "tap btn_MainMenu"},
                                                           {6.6, "tap btn_Play"},
                                                           {7.6, "tap BtnSeeker"},
                                                           {8.6, "tap btnLevel3"},
                                                           {11.3, "tap AdClose"},
                                                           {11.8, "tap btn_next"},  // character 1, locked
                                                           {12.6, "tap BuyBtn"},
                                                           {13.6, "tap NextBtn"},
                                                           {16.6, "tap btn_pause"},
                                                           {19.1, "tap AdClose"},  // the pause's interstitial
                                                           {19.6, "tap btn_MainMenu"},
                                                           {21.1, "tap btn_Settings"},
                                                           {21.9, "tap SoundOffBtn"},  // still muted
                                                           {22.4, "tap SoundOnBtn"},
                                                           {22.9, "tap btn_CloseSettings"},
                                                           {23.6, "key Escape"},
                                                           {24.4, "tap btn_ExitYes"},
                                                       });
  TempDir data;
  run = play(data, opening + afterFirst + afterSecond, secondWin + 60);
  ASSERT_EQ(run.status, 0) << "every tap landed\n" << run.out;
  EXPECT_TRUE(has(run.out, "info: level 3\n")) << run.out;
  // The exit button ended the run, long before the time limit.
  EXPECT_LT(std::stod(run.out.substr(run.out.rfind('[') + 1)), secondWin + 30) << run.out;

  auto progress = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  for (const char* line : {"tutorial=1\n", "gamestate=1\n", "seekerlevel=3\n", "seekerlevelUnlock=3\n", "character1=1\n",
                           "currentplayer=1\n", "quality=1\n", "GDPRPolicy=1\n"})
    EXPECT_TRUE(has(progress.out, line)) << line << progress.out;
  // Both wins paid; the character cost 1500 of it.
  const size_t offer = run.out.rfind("on a balance of ");
  ASSERT_NE(offer, std::string::npos) << run.out;
  const int balance = std::stoi(run.out.substr(offer + 16));
  EXPECT_TRUE(has(progress.out, "coins=" + std::to_string(balance - 1500) + "\n")) << balance << "\n" << progress.out;
}

}  // namespace
}  // namespace lamplight
