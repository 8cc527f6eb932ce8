// The double-coins video killed with SIGKILL while it plays, as a phone kills an app
// in the background: the next launch over the same data folder finds the coins as
// they were before the reward or after it, never lost and never doubled twice, and a
// sound store.
#include "Child.h"
#include "Run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

namespace lamplight {
namespace {

using test::Child;
using test::runLamplight;
using test::TempDir;

// A hider match of the first level played to its won end as a player would: the
// pause button on the way (which wakes the ad manager, so a rewarded video has loaded
// by the end), the seeker kept frozen with the power-up until the time is up, and
// the double-coins button tapped as soon as it can be. No interstitial covers the
// panel.
void writeMatch(const TempDir& data, double videoSeconds) {
  std::ofstream(data.path() / "ads.json")
      << R"({"admob": {"interstitial": {"enabled": false}}, "applovin": {"interstitial": {"enabled": false}},
             "chartboost": {"interstitial": {"enabled": false}}, "kestrel": {"interstitial": {"enabled": false}},
             "facebook": {"interstitial": {"enabled": false}, "rewarded": {"videoSeconds": )"
      << videoSeconds << "}}}";
  std::vector<std::pair<double, std::string>> events = {
      {0.1, "tap btnCloseBriefing"}, {1.0, "tap btn_pause"}, {1.5, "tap btn_resume"}};
  for (int k = 0; k < 8; ++k) {
    const double at = 8.0 + 25.3 * k;  // a freeze lasts 25 s
    events.push_back({at, "tap OpenBtn"});
    events.push_back({at + 0.5, "tap FreezeBtn"});
  }
  // Level 1 is odd: the store's review prompt comes first, and is put off.
  for (double t = 10.1; t < 300.0; t += 0.25) {
    events.push_back({t, "tap ReviewNotNow"});
    events.push_back({t + 0.1, "tap btnDoubleCoins"});
  }
  std::sort(events.begin(), events.end());
  std::ofstream script(data.path() / "match.txt");
  for (const auto& [at, event] : events) script << at << " " << event << "\n";
}

std::vector<std::string> matchArguments(const TempDir& data) {
  const std::string dir = data.path().string();
  return {"--headless", "--data-dir", dir, "--scene", "GamePlay", "--seed", "1",
          "--set", "tutorial=1", "--set", "coins=5000", "--set", "gamestate=0", "--set", "hiderlevel=1",
          "--ads", dir + "/ads.json", "--script", dir + "/match.txt", "--ads-debug", "--seconds", "400"};
}

int savedCoins(const TempDir& data) {
  const auto run = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  std::smatch found;
  if (!std::regex_search(run.out, found, std::regex("coins=(-?[0-9]+)"))) return -1;
  return std::stoi(found[1]);
}

// The reward on offer and the balance it was offered on, from the game's log.
struct Offer {
  int reward = -1;
  int balance = -1;
};

Offer offered(const std::string& log) {
  std::smatch found;
  if (!std::regex_search(log, found, std::regex("Double coins offered: ([0-9]+) on a balance of ([0-9]+)"))) return {};
  return {std::stoi(found[1]), std::stoi(found[2])};
}

// What the next launches find: coins `allowed` accepts, the same after the game has
// run again, and a store that passes SQLite's own check.
void expectRecovered(const TempDir& data, const Offer& offer, const std::vector<int>& allowed) {
  const int coins = savedCoins(data);
  EXPECT_NE(std::find(allowed.begin(), allowed.end(), coins), allowed.end())
      << "coins " << coins << ", offered " << offer.reward << " on " << offer.balance;
  const auto again = runLamplight("--headless --data-dir " + data.arg() + " --seconds 2");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(savedCoins(data), coins) << "a relaunch changed the coins";
  EXPECT_EQ(test::sqlite(data.path() / "progress.db", "PRAGMA integrity_check;"), "ok\n");
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// A kill while a long video plays finds the coins before the reward; one after the
// reward was granted, with the video's card still up, finds them after it, once; kills
// at moments around the end of a short video, while the reward is being saved, find
// one or the other.
TEST(RewardedKill, TheCoinsAreBeforeOrAfterTheRewardWheneverTheGameIsKilled) {
  enum Found { Before = 1, After = 2, Either = 3 };
  struct Case {
    double videoSeconds;
    const char* killAfter;  // the log line
    int delayMs;
    Found found;
  };
  std::vector<Case> cases = {{600.0, "ShowRewardedVideo At Adsmanager", 0, Before},
                             {1.0, "Double coins granted", 0, After}};
  for (int delayMs : {0, 3, 6, 9, 12, 25, 50}) cases.push_back({0.5, "ShowRewardedVideo At Adsmanager", delayMs, Either});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delayMs) + " ms after \"" + c.killAfter + "\", a video of " +
                 std::to_string(c.videoSeconds) + " s");
    TempDir data;
    writeMatch(data, c.videoSeconds);
    Child game(matchArguments(data));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor(c.killAfter)) << game.seen();
    std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
    ASSERT_TRUE(game.killNow());
    const Offer offer = offered(game.seen());
    ASSERT_EQ(offer.reward, 1000) << game.seen();
    std::vector<int> allowed;
    if (c.found & Before) allowed.push_back(offer.balance);
    if (c.found & After) allowed.push_back(offer.balance + offer.reward);
    expectRecovered(data, offer, allowed);
  }
}

}  // namespace
}  // namespace lamplight
