/*
 * Launches the game with chosen flags and judges it from outside, by exit status, printed text and
 * the files left behind. Each test works in its own TempDir, but launches within one test share
 * that data folder, so a later launch sees what an earlier one stored. Rejected flags and files
 * are checked through tables of cases: each expects status 2 and a fragment of the message.
 * Outside the screenshot table the output must also hold exactly one newline, so neither a second
 * message nor log lines may join it.
 */
#include "Run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace lamplight {
namespace {

using test::runLamplight;
using test::TempDir;

// Compared as a whole string, so order, defaults and newlines all count. It holds 14 keys, the
// same 14 that the row count in the next test expects; a new key needs both changed.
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
  // Only two keys were set on the command line, yet all 14 must be stored, defaults included.
  EXPECT_EQ(test::sqlite(data.path() / "progress.db", "select count(*) from kv"), "14\n");
  EXPECT_EQ(test::sqlite(data.path() / "progress.db", "select value from kv where key='gamestate'"), "0\n");
}

TEST(CommandLine, GarbageStoreIsKeptAsideAndTheRunStartsFresh) {
  TempDir data;
  std::ofstream(data.path() / "progress.db") << "this is not a database at all, just words";
  // This launch meets the bad store and must still succeed. The extra key in the next launch's
  // output shows that a working store was saved in its place.
  auto run = runLamplight("--headless --data-dir " + data.arg() + " --seconds 0.5");
  EXPECT_EQ(run.status, 0) << run.out;
  auto again = runLamplight("--headless --data-dir " + data.arg() + " --print-progress");
  // The start-up scene's ad manager marks the consent question as not yet answered.
  EXPECT_EQ(again.out, std::string(kFreshProgress) + "GDPRPolicy=-1\n");
  int kept = 0;
  for (auto& entry : std::filesystem::directory_iterator(data.path())) {
    // rfind with position 0 matches only at the start of the name, so this skips whatever does not
    // begin with the prefix.
    if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "this is not a database at all, just words");
    ++kept;
  }
  // Exactly one copy: the second launch found a readable store and had nothing to set aside.
  EXPECT_EQ(kept, 1);
}

TEST(CommandLine, BadInputEndsWithOneLineAndNonZeroStatus) {
  TempDir data, assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  // Broken is the one scene listed, so a launch without --scene reads it and --scene Elsewhere has
  // nothing to match.
  std::ofstream(assets.path() / "build.json") << R"({"scenes": ["Broken"]})";
  // Cases that test a flag carry a valid empty scene, so only the flag can be at fault. Some
  // numbers sit just past a limit: 1e400 is beyond a double's range (about 1.8e308), and byte 48
  // is its last character, counted from 1; 18446744073709551616 is 2^64, one more than an unsigned
  // 64-bit seed can hold.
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
      {R"({"objects": []})", "--screenshot-view sideways", "--screenshot-view"},
      {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "", "scenes/Broken.json: byte 48: [json.exception.out_of_range.406]"},
      {R"({"objects": []})", "--seconds nan", "--seconds: expected a number, got nan"},
      {R"({"objects": []})", "--seconds 1e300", "--seconds: 1e300 is outside [0, 86400]"},
      {R"({"objects": []})", "--frame-step nan", "--frame-step: expected a number, got nan"},
      {R"({"objects": []})", "--frame-step 1e9", "--frame-step: 1e9 is outside (0, 1]"},
      {R"({"objects": []})", "--seed -1", "--seed: expected a whole number"},
      {R"({"objects": []})", "--seed 18446744073709551616", "--seed: expected a whole number"},
      {R"({"objects": []})", "--scene ''", "--scene: an empty value"},
      {R"({"objects": []})", "--script /dev/zero", "/dev/zero: cannot read the file (not a regular file)"},
  };
  for (auto& c : cases) {
    std::ofstream(assets.path() / "scenes/Broken.json") << c.scene;
    auto run = runLamplight("--headless --seconds 0.1 --data-dir " + data.arg() + " --assets " + assets.arg() + " " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

// Flags whose value is a place: an empty one, or one that cannot take the file, stops
// the run before anything else, and nothing is created on the way.
TEST(CommandLine, PlacesThatCannotBeUsedEndTheRun) {
  TempDir data, other;
  // Two levels are missing, so the check after the loop on the upper one catches even a partly
  // made path. The single quotes keep the path one argument.
  const std::string missingFolderLog = "'" + (other.path() / "no" / "such" / "log.txt").string() + "'";
  struct Case {
    std::string arguments;
    std::string expected;
  } cases[] = {
      {"--data-dir ''", "--data-dir: an empty value"},
      {"--data-dir " + data.arg() + " --log ''", "--log: an empty value"},
      {"--data-dir " + data.arg() + " --log " + other.arg(), "Is a directory"},
      {"--data-dir " + data.arg() + " --log " + missingFolderLog, "no folder"},
  };
  for (auto& c : cases) {
    auto run = runLamplight("--headless --print-progress " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
  EXPECT_FALSE(std::filesystem::exists(other.path() / "no"));
}

// A data folder that is something else is a bad flag, and the thing is left as it was;
// a folder not there yet is made, also through a link to a folder.
TEST(CommandLine, DataDirThatIsNotAFolderEndsTheRun) {
  namespace fs = std::filesystem;
  TempDir place;
  const fs::path file = place.path() / "file", pipe = place.path() / "pipe", dangling = place.path() / "dangling";
  std::ofstream(file) << "not a folder";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(place.path() / "nowhere", dangling);
  fs::create_directories(place.path() / "real");
  fs::create_directory_symlink(place.path() / "real", place.path() / "linked");
  // The message must name the nearest thing in the way, not just the path asked for: for
  // pipe/below/deeper it blames pipe, two levels up.
  struct Case {
    fs::path dataDir;
    std::string expected;
  } cases[] = {
      {file, file.string() + " is a file, not a folder"},
      {pipe, pipe.string() + " is a named pipe, not a folder"},
      {"/dev/null", "/dev/null is a device, not a folder"},
      {dangling, dangling.string() + " is a link to nothing"},
      {file / "below", (file / "below").string() + " cannot be made: " + file.string() + " is a file"},
      {pipe / "below" / "deeper", (pipe / "below" / "deeper").string() + " cannot be made: " + pipe.string() + " is a named pipe"},
  };
  for (auto& c : cases) {
    auto run = runLamplight("--headless --print-progress --data-dir '" + c.dataDir.string() + "'");
    EXPECT_EQ(run.status, 2) << c.dataDir;
    EXPECT_NE(run.out.find("--data-dir: " + c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
  EXPECT_EQ(test::readFile(file), "not a folder");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_symlink(dangling));
  // Making a folder through the dangling link would have created its target, so that must still be
  // absent.
  EXPECT_FALSE(fs::exists(place.path() / "nowhere"));

  // new/folder lacks both levels and so needs its parent made too; linked already exists as a link
  // to real.
  for (const fs::path& folder : {place.path() / "new" / "folder", place.path() / "linked"}) {
    auto run = runLamplight("--headless --data-dir '" + folder.string() + "' --set coins=5 --print-progress");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(fs::exists(folder / "progress.db")) << folder;
  }
  // The store written by way of linked must land in real, which shows that the link was followed
  // and not replaced by a folder.
  EXPECT_TRUE(fs::exists(place.path() / "real" / "progress.db"));
}

// A screenshot that did not reach the file in full fails the run, whatever the reason.
TEST(CommandLine, ScreenshotThatCannotBeWrittenFailsTheRun) {
  // Under the sanitizers the GL driver's own allocations, made in frames without
  // symbols, read as leaks; the headless runs check our code for leaks.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  TempDir data;
  // /dev/full opens normally and fails writes with ENOSPC, so that case covers an error that shows
  // only once data is written; the other two paths cannot be opened for writing at all.
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {"/dev/full", "/dev/full: No space left on device"},
      {(data.path() / "missing" / "shot.png").string(), "No such file or directory"},
      {data.path().string(), "Is a directory"},
  };
  for (auto& c : cases) {
    auto run = runLamplight("--data-dir " + data.arg() + " --screenshot '" + c.file + "' --at 0.1 --seconds 0.3");
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_NE(run.out.find("--screenshot " + c.file + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
  }
}

// Without --seed every launch draws its own seed and says which, so a run can be repeated.
TEST(CommandLine, SeedComesFromTheSystemUnlessGivenAndIsLogged) {
  TempDir data;
  auto seedOf = [&](const std::string& arguments) {
    auto run = runLamplight("--headless --seconds 0.05 --data-dir " + data.arg() + " " + arguments);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto at = run.out.find("random seed ");
    if (at == std::string::npos) return std::string("none");
    // "random seed " is 12 characters, so at + 12 is the first digit and the search finds the
    // space after the number. The result is the phrase with its number, such as "random seed 42".
    return run.out.substr(at, run.out.find(' ', at + 12) - at);
  };
  const std::string first = seedOf(""), second = seedOf("");
  // Needed beside the next check: if just one launch logged no seed, "none" would still differ
  // from the other's number.
  EXPECT_NE(first, "none");
  EXPECT_NE(first, second);
  // 2^64 - 1, the largest unsigned 64-bit value, must come back digit for digit; a signed or
  // floating-point step on the way would change it.
  EXPECT_EQ(seedOf("--seed 18446744073709551615"), "random seed 18446744073709551615");
}

// A phone's screen: bad sizes and safe areas end the run before it starts.
TEST(CommandLine, BadScreenFlagsEndWithOneLineAndStatusTwo) {
  TempDir data;
  // The insets are judged against the screen in force: 400 + 300 leaves 580 of 1280 pixels, under
  // the half of 640, and 300 + 300 leaves 480 of 1080, under 540. The first message names 1280x720
  // although no --window was given.
  struct Case {
    std::string arguments;
    std::string expected;
  } cases[] = {
      {"--window 100x720", "--window: expected WIDTHxHEIGHT, each from 320 to 8192 pixels, got \"100x720\""},
      {"--window 1280", "got \"1280\""},
      {"--window 1280x720x3", "got \"1280x720x3\""},
      {"--window x720", "got \"x720\""},
      {"--window 1e3x720", "got \"1e3x720\""},
      {"--safe-area 1,2,3", "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to 4096, got \"1,2,3\""},
      {"--safe-area 1,2,3,-4", "got \"1,2,3,-4\""},
      {"--safe-area 1,2,3,4,5", "got \"1,2,3,4,5\""},
      {"--safe-area 1,,3,4", "got \"1,,3,4\""},
      {"--safe-area 400,0,300,0", "--safe-area 400,0,300,0 leaves less than half of the 1280x720 screen"},
      {"--window 2340x1080 --safe-area 0,300,0,300", "leaves less than half of the 2340x1080 screen"},
      {"--gles", "--headless excludes --gles"},
  };
  for (auto& c : cases) {
    auto run = runLamplight("--headless --seconds 0.1 --data-dir " + data.arg() + " " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
  // Good values run, headless laying out for that screen.
  auto run = runLamplight("--headless --seconds 0.1 --data-dir " + data.arg() +
                          " --window 2340x1080 --safe-area 132,0,132,63");
  // 132 on both sides leaves 2076 of 2340 pixels, and 63 at the bottom leaves 1017 of 1080, well
  // above half.
  EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
}  // namespace lamplight
