/*
 * Drives the progress commands, printing the record and applying KEY=VALUE settings, against a
 * real store in a temp directory. Settings enter as text, go through the Preferences record and
 * are judged in three places: the printed form, the values the record holds and the rows read back
 * from the database file. The fixture installs a new store before each test and can reopen it,
 * which is how a test tells saved values from values only held in memory.
 */
#include "ProgressFixture.h"

#include "game/progress/ProgressCommands.h"

#include <sstream>
#include <vector>

namespace lamplight {
namespace {

using testing::ProgressTest;
using testing::RawDb;

using ProgressCommandsTest = ProgressTest;

// Fourteen keys in the order they are printed. GDPRPolicy is missing because a fresh store has no
// saved consent.
const char* const kFreshPrint =
    "seekerlevel=1\nseekerlevelUnlock=1\nhiderlevel=1\nhiderlevelUnlock=1\ncoins=0\nrateUs=1\ncontrol=1\n"
    "gamestate=1\ncharacter1=0\ncharacter2=0\ncharacter3=0\ncurrentplayer=0\nquality=0\ntutorial=0\n";

std::string printed(const Store& store) {
  std::ostringstream out;
  printProgress(out, store);
  return out.str();
}

TEST_F(ProgressCommandsTest, PrintsTheRecordInLoadOrderThenTheConsentIfSaved) {
  EXPECT_EQ(printed(*store), kFreshPrint);
  store->set("GDPRPolicy", -1);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(printed(*store), std::string(kFreshPrint) + "GDPRPolicy=-1\n");
}

TEST_F(ProgressCommandsTest, SettingsAreSavedThroughTheRecord) {
  // Both ends of the 32-bit range are accepted, and coins appears twice to show that the later
  // assignment wins: -5, not 2147483647.
  const std::vector<std::string> settings = {"coins=2147483647", "gamestate=0", "seekerlevelUnlock=-2147483648",
                                             "tutorial=1", "control=-7", "character3=1", "coins=-5"};
  EXPECT_EQ(applyProgressSettings(settings), std::nullopt);
  // Reopening the store means the values printed next come from the file.
  restart();
  EXPECT_EQ(printed(*store),
            "seekerlevel=1\nseekerlevelUnlock=-2147483648\nhiderlevel=1\nhiderlevelUnlock=1\ncoins=-5\nrateUs=1\n"
            "control=-7\ngamestate=0\ncharacter1=0\ncharacter2=0\ncharacter3=1\ncurrentplayer=0\nquality=0\ntutorial=1\n");
  // Six different keys were set, yet fourteen rows exist: the whole record is saved, not just what
  // changed.
  EXPECT_EQ(rowsOnDisk().size(), 14u);
}

// A bad assignment anywhere on the command line stops the good ones before it too.
TEST_F(ProgressCommandsTest, AnythingButKeyEqualsInt32IsAnErrorAndWritesNothing) {
  // Must differ from the 8 each case tries to set first, or a partial write would go unnoticed.
  Preferences::Instance().setCoins(3);
  const auto before = rowsOnDisk();
  const struct {
    const char* assignment;
    const char* says;
  } cases[] = {
      {"coins", "KEY=VALUE"},
      {"=5", "unknown key"},
      {"gold=5", "unknown key \"gold\""},
      {"Coins=5", "unknown key"},
      {"GDPRPolicy=1", "unknown key"},
      {"coins=", "not an integer"},
      {"coins=abc", "not an integer"},
      {"coins=5x", "not an integer"},
      {"coins= 5", "not an integer"},
      {"coins=1.5", "not an integer"},
      {"coins=+5", "not an integer"},
      {"coins=2147483648", "32-bit"},
      {"coins=-2147483649", "32-bit"},
      {"coins=99999999999999999999", "32-bit"},
  };
  for (const auto& bad : cases) {
    auto error = applyProgressSettings(std::vector<std::string>{"coins=8", bad.assignment, "tutorial=1"});
    ASSERT_TRUE(error.has_value()) << bad.assignment;
    EXPECT_NE(error->find(bad.says), std::string::npos) << *error;
    EXPECT_NE(error->find(bad.assignment), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
  }
  EXPECT_EQ(Preferences::Instance().Coins(), 3);
  EXPECT_EQ(rowsOnDisk(), before);
}

TEST_F(ProgressCommandsTest, ASaveThatDoesNotReachTheFileIsAnError) {
  RawDb other(dir.db());
  // Takes the database's write lock on a second connection, so the save below cannot commit until
  // it is released.
  other.exec("BEGIN IMMEDIATE");
  auto error = applyProgressSettings(std::vector<std::string>{"coins=9"});
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("could not be written"), std::string::npos) << *error;
  other.exec("COMMIT");
}

}  // namespace
}  // namespace lamplight
