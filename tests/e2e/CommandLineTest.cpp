#include "Run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lamplight {
namespace {

using test::runLamplight;
using test::TempDir;

constexpr const char* kFreshProgress =
    "seekerlevel=1\nseekerlevelUnlock=1\nhiderlevel=1\nhiderlevelUnlock=1\ncoins=0\nrateUs=1\ncontrol=1\n"
    "gamestate=1\ncharacter1=0\ncharacter2=0\ncharacter3=0\ncurrentplayer=0\nquality=0\ntutorial=0\n";

TEST(CommandLine, PrintsFreshProgressAndSavesEveryKeyOnChange) {
  TempDir data;
  auto fresh = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  EXPECT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.out, kFreshProgress);

  auto changed = runLamplight("--headless --data-dir " + data.arg() + " --set coins=750 --set gamestate=0 --print-progress");
  EXPECT_EQ(changed.status, 0) << changed.out;
  EXPECT_NE(changed.out.find("coins=750\n"), std::string::npos);
  EXPECT_EQ(test::sqlite(data.path() / "progress.db", "select count(*) from kv"), "14\n");
  EXPECT_EQ(test::sqlite(data.path() / "progress.db", "select value from kv where key='gamestate'"), "0\n");
}

TEST(CommandLine, GarbageStoreIsKeptAsideAndTheRunStartsFresh) {
  TempDir data;
  std::ofstream(data.path() / "progress.db") << "this is not a database at all, just words";
  auto run = runLamplight("--headless --data-dir " + data.arg() + " --seconds 0.5");
  EXPECT_EQ(run.status, 0) << run.out;
  auto again = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  EXPECT_EQ(again.out, kFreshProgress);
  int kept = 0;
  for (auto& entry : std::filesystem::directory_iterator(data.path())) {
    if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "this is not a database at all, just words");
    ++kept;
  }
  EXPECT_EQ(kept, 1);
}

TEST(CommandLine, BadInputEndsWithOneLineAndNonZeroStatus) {
  TempDir data, assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  std::ofstream(assets.path() / "build.json") << R"({"scenes": ["Broken"]})";
  struct Case {
    std::string scene;      // written to scenes/Broken.json
    std::string arguments;  // beyond the data and assets folders
    std::string expected;
  } cases[] = {
      {R"({"objects": [{"name": "A",}]})", "", "scenes/Broken.json: byte "},
      {R"({"objects": [{"name": "A", "bogus": 1}]})", "", "scenes/Broken.json: /objects/0/bogus: unknown key"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "", "/objects/0/components/0/type"},
      {R"({"objects": []})", "--scene Elsewhere", "--scene Elsewhere: no such scene"},
      {R"({"objects": []})", "--set coins=lots", "coins=lots"},
      {R"({"objects": []})", "--frobnicate", "--frobnicate"},
      {R"({"objects": []})", "--screenshot shot.png", "--headless excludes --screenshot"},
  };
  for (auto& c : cases) {
    std::ofstream(assets.path() / "scenes/Broken.json") << c.scene;
    auto run = runLamplight("--headless --seconds 0.1 --data-dir " + data.arg() + " --assets " + assets.arg() + " " + c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

}  // namespace
}  // namespace lamplight
