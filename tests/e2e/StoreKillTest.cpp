// The game killed with SIGKILL at seeded random moments while it buys characters,
// buys power-ups and wins levels, and launched again over the same data folder each
// time: the store always passes SQLite's check, no launch sets it aside as damaged,
// and the coins and unlocks are those from before or after each purchase or reward,
// never half of one. LAMPLIGHT_KILLS kills (20 unless set), seeded by
// LAMPLIGHT_KILL_SEED; scripts/kill-test.sh runs 500 in a Release build.
#include "Child.h"
#include "Run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace lamplight {
namespace {

using test::Child;
using test::TempDir;
using Saved = std::map<std::string, int>;

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// The numbers a scene file gives a field, in the order they appear.
std::vector<int> numbersOf(const std::string& scene, const std::string& field) {
  const std::string text = test::readFile(std::filesystem::path(LAMPLIGHT_SOURCE_ASSETS) / "scenes" / scene);
  const std::regex pattern("\"" + field + "\": (-?[0-9]+)");
  std::vector<int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(std::stoi((*it)[1]));
  return found;
}

// Every saved value, read by the game itself; `out` is all it printed.
Saved saved(const TempDir& data, std::string& out) {
  const auto run = test::runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  out = run.out;
  Saved values;
  const std::regex pair("^([A-Za-z0-9]+)=(-?[0-9]+)$");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_match(line, found, pair)) values[found[1]] = std::stoi(found[2]);
  }
  return values;
}

// Sets the saved values a launch starts from, in a launch nobody kills.
void prepare(const TempDir& data, const Saved& values) {
  std::string settings;
  for (const auto& [key, value] : values) settings += " --set " + key + "=" + std::to_string(value);
  const auto run = test::runLamplight("--headless --data-dir " + data.arg() + settings + " --print-progress");
  ASSERT_EQ(run.status, 0) << run.out;
}

// What the next launch after a kill must find.
struct Expectation {
  std::string what;
  // True when the saved values are a whole state of the launch's purchases and rewards.
  std::function<bool(const Saved&)> whole;
};

// The moment of a kill: any time in the launch's usual length, a few milliseconds
// after the line the game logs just before a save, or as the store's log file
// changes for the n-th time (a save being written).
struct Moment {
  double seconds = 0.0;
  const char* afterLine = nullptr;
  int save = 0;
};

// Size and modification time: any write changes one of them.
std::pair<long long, long long> stamp(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {-1, -1};
  return {status.st_size, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

// Waits for the n-th change of the file; false when the game ends first.
bool waitForWrites(const Child& game, const std::filesystem::path& file, int n) {
  auto last = stamp(file);
  for (int changes = 0; changes < n;) {
    if (game.ended()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (auto now = stamp(file); now != last) {
      last = now;
      ++changes;
    }
  }
  return true;
}

class StoreKill : public ::testing::Test {
 protected:
  void SetUp() override {
    characterPrices = numbersOf("CharacterSelection.json", "Price");
    ASSERT_EQ(characterPrices.size(), 4u);
    for (const char* field : {"FreezePrice", "DronePrice", "StealthPrice"}) {
      auto found = numbersOf("GamePlay.json", field);
      ASSERT_FALSE(found.empty()) << field;
      powerUpPrices.push_back(found.front());
    }
    // A level starts with the coins for a freeze or a drone, or none. Rewards start at
    // 500: a balance of less tells a level not yet won.
    ASSERT_LT(std::max(powerUpPrices[0], powerUpPrices[1]), 500);
    std::ofstream(data.path() / "ads.json")
        << R"({"admob": {"interstitial": {"enabled": false}}, "applovin": {"interstitial": {"enabled": false}},
               "chartboost": {"interstitial": {"enabled": false}}, "kestrel": {"interstitial": {"enabled": false}},
               "facebook": {"interstitial": {"enabled": false}}})";
  }

  // Character `id` bought in its selection screen: the stage turned to it, then the
  // buy button, with the coins for it and up to 900 more.
  Expectation buyCharacter(std::mt19937& random, std::vector<std::string>& arguments, std::vector<Moment>& moments) {
    const int id = std::uniform_int_distribution<int>(1, 3)(random);
    const int price = characterPrices[id];
    const int coins = price + 100 * std::uniform_int_distribution<int>(0, 9)(random);
    const std::string key = "character" + std::to_string(id);
    prepare(data, {{"tutorial", 1}, {"coins", coins}, {"character1", 0}, {"character2", 0}, {"character3", 0},
                   {"currentplayer", 0}});
    std::ofstream script(data.path() / "buy.txt");
    double at = 0.3;
    for (int i = 0; i < id; ++i, at += 0.15) script << at << " tap btn_next\n";
    script << at << " tap BuyBtn\n" << at + 0.3 << " quit\n";
    arguments = {"--scene", "CharacterSelection", "--script", (data.path() / "buy.txt").string()};
    // The screen saves the character shown at its start and at every turn, then the
    // purchase; or anywhere in the launch.
    moments = {{.save = std::uniform_int_distribution<int>(1, id + 2)(random)},
               {std::uniform_real_distribution<double>(0.0, buySeconds)(random)}};
    return {key + " for " + std::to_string(price) + " of " + std::to_string(coins) + " coins",
            [=](const Saved& s) {
              const bool before = s.at("coins") == coins && s.at(key) == 0;
              const bool after = s.at("coins") == coins - price && s.at(key) == 1;
              return before || after;
            }};
  }

  // A level won (or lost) by the autopilot, which buys a power-up when it can: the
  // level is the role's highest unlocked and not its last.
  Expectation winLevel(std::mt19937& random, std::vector<std::string>& arguments, std::vector<Moment>& moments) {
    const int role = std::uniform_int_distribution<int>(0, 1)(random);
    const int level = std::uniform_int_distribution<int>(1, 9)(random);
    const std::vector<int> offers = {0, powerUpPrices[0], powerUpPrices[1]};
    const int coins = offers[std::uniform_int_distribution<size_t>(0, offers.size() - 1)(random)];
    const std::string prefix = role == 1 ? "seekerlevel" : "hiderlevel";
    prepare(data, {{"tutorial", 1}, {"gamestate", role}, {"coins", coins}, {prefix, level}, {prefix + "Unlock", level}});
    arguments = {"--scene", "GamePlay", "--autoplay", "--quit-after-match"};
    moments = {{.afterLine = "Level Complete Fun"},
               {.save = std::uniform_int_distribution<int>(1, 3)(random)},
               {std::uniform_real_distribution<double>(0.0, matchSeconds)(random)}};
    // What the power-ups can leave: none bought, or one of those the coins pay for.
    std::set<int> left = {coins};
    for (int price : powerUpPrices)
      if (price <= coins) left.insert(coins - price);
    const std::string unlockKey = prefix + "Unlock";
    return {std::string(role == 1 ? "seeker" : "hider") + " level " + std::to_string(level) + " from " +
                std::to_string(coins) + " coins",
            [=](const Saved& s) {
              const int balance = s.at("coins"), unlock = s.at(unlockKey);
              if (unlock == level) return left.count(balance) > 0;
              if (unlock != level + 1) return false;
              // The hider's reward is 1000; the seeker's 100 a second left, 500 at least.
              for (int rest : left) {
                const int reward = balance - rest;
                if (role == 0 ? reward == 1000 : reward >= 500 && reward % 100 == 0) return true;
              }
              return false;
            }};
  }

  TempDir data;
  std::vector<int> characterPrices, powerUpPrices;
  // A launch's usual length, learnt from those that end by themselves.
  double matchSeconds = 3.0, buySeconds = 0.5;
};

TEST_F(StoreKill, EveryKillLeavesASoundStoreAndWholePurchasesAndRewards) {
  const int kills = fromEnvironment("LAMPLIGHT_KILLS", 20);
  const unsigned seed = static_cast<unsigned>(fromEnvironment("LAMPLIGHT_KILL_SEED", 1));
  std::mt19937 random(seed);
  int killed = 0, finished = 0, launches = 0, aimed = 0;
  std::map<std::string, int> killsByKind;
  while (killed < kills) {
    ++launches;
    std::vector<std::string> arguments;
    std::vector<Moment> moments;
    const bool buying = std::bernoulli_distribution(0.4)(random);
    const Expectation expected = buying ? buyCharacter(random, arguments, moments) : winLevel(random, arguments, moments);
    if (HasFatalFailure()) return;
    const Moment moment = moments[std::uniform_int_distribution<size_t>(0, moments.size() - 1)(random)];
    const int delayMs = std::uniform_int_distribution<int>(0, 20)(random);
    SCOPED_TRACE("launch " + std::to_string(launches) + ": " + expected.what);

    std::vector<std::string> argv = {"--headless", "--data-dir", data.path().string(), "--seed",
                                     std::to_string(launches), "--ads", (data.path() / "ads.json").string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto start = std::chrono::steady_clock::now();
    Child game(argv);
    ASSERT_TRUE(game.started());
    if (moment.afterLine) {
      // A match that is lost never logs its win; it is killed when its output ends.
      if (game.waitFor(moment.afterLine, 30000)) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ++aimed;
    } else if (moment.save > 0) {
      // At once, as the save is being written, or a moment later.
      if (waitForWrites(game, data.path() / "progress.db-wal", moment.save) && delayMs % 3 != 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200 * delayMs));
      ++aimed;
    } else {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(moment.seconds));
    }
    if (game.killNow()) {
      ++killed;
      ++killsByKind[buying ? "purchase" : "level"];
    } else {
      ++finished;
      (buying ? buySeconds : matchSeconds) =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string out;
    const Saved found = saved(data, out);
    for (const char* key : {"coins", "character1", "character2", "character3", "seekerlevelUnlock", "hiderlevelUnlock"})
      ASSERT_TRUE(found.count(key)) << key << " missing after the kill:\n" << out;
    EXPECT_TRUE(expected.whole(found)) << "after the kill: coins " << found.at("coins") << ", characters "
                                       << found.at("character1") << found.at("character2") << found.at("character3")
                                       << ", unlocked " << found.at("hiderlevelUnlock") << " hider and "
                                       << found.at("seekerlevelUnlock") << " seeker";
    EXPECT_FALSE(test::has(out, "damaged")) << out;
    EXPECT_FALSE(test::has(out, "cannot be used")) << out;
    EXPECT_EQ(test::sqlite(data.path() / "progress.db", "PRAGMA integrity_check;"), "ok\n");
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
      ASSERT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    if (HasFailure()) return;
  }
  std::cout << killed << " kills (" << killsByKind["purchase"] << " buying a character, " << killsByKind["level"]
            << " in a level) in " << launches << " launches, " << aimed << " of them aimed at a save or the line before one, "
            << finished << " of which ended by themselves first; seed " << seed << "\n";
}

}  // namespace
}  // namespace lamplight
