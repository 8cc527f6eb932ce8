/*
 * Checks the saved game record against the database file beneath it, reading and changing rows
 * directly so that memory and disk can be told apart. One table of keys, accessors and defaults
 * drives the broad checks, so a new setting needs a row there. Tests change the shared record,
 * compare the rows on disk, and restart to drop the record and load it again. The remaining tests
 * cover the edges: missing keys, extreme numbers, grouped saves and a full reset.
 */
#include "ProgressFixture.h"

#include <climits>
#include <stdexcept>

namespace lamplight {
namespace {

using testing::ProgressTest;
using testing::RawDb;

// Ties a database key to its getter and setter through member pointers, with the value a new game
// must show. The pointers let one loop go through all the settings.
struct Property {
  const char* key;
  int (Preferences::*get)() const;
  void (Preferences::*set)(int);
  int fresh;
};

const Property kProperties[] = {
    {"seekerlevel", &Preferences::SeekerLevel, &Preferences::setSeekerLevel, 1},
    {"seekerlevelUnlock", &Preferences::SeekerLevelUnlock, &Preferences::setSeekerLevelUnlock, 1},
    {"hiderlevel", &Preferences::HiderLevel, &Preferences::setHiderLevel, 1},
    {"hiderlevelUnlock", &Preferences::HiderLevelUnlock, &Preferences::setHiderLevelUnlock, 1},
    {"coins", &Preferences::Coins, &Preferences::setCoins, 0},
    {"rateUs", &Preferences::RateUs, &Preferences::setRateUs, 1},
    {"control", &Preferences::Control, &Preferences::setControl, 1},
    {"gamestate", &Preferences::GameState, &Preferences::setGameState, 1},
    {"character1", &Preferences::Character1, &Preferences::setCharacter1, 0},
    {"character2", &Preferences::Character2, &Preferences::setCharacter2, 0},
    {"character3", &Preferences::Character3, &Preferences::setCharacter3, 0},
    {"currentplayer", &Preferences::CurrentPlayer, &Preferences::setCurrentPlayer, 0},
    {"quality", &Preferences::Quality, &Preferences::setQuality, 0},
    {"tutorial", &Preferences::Tutorial, &Preferences::setTutorial, 0},
};

// The rows a save writes when nothing has been changed. Tests overwrite the entries they touch and
// compare the complete map, so a missing or extra row fails too.
std::map<std::string, long long> freshRows() {
  std::map<std::string, long long> rows;
  for (const Property& property : kProperties) rows[property.key] = property.fresh;
  return rows;
}

void expectFresh(const Preferences& record) {
  for (const Property& property : kProperties) EXPECT_EQ((record.*property.get)(), property.fresh) << property.key;
}

using PreferencesTest = ProgressTest;

TEST_F(PreferencesTest, FirstStartIsAFreshGameAndWritesNothing) {
  expectFresh(Preferences::Instance());
  // Reading the defaults must not store them: the file stays empty until something is changed.
  EXPECT_TRUE(rowsOnDisk().empty());
}

TEST_F(PreferencesTest, IsUnreachableUntilTheProgramGivesItAStore) {
  // Without a store there is nothing to load from, so asking for the record throws instead of
  // handing out defaults that could not be saved.
  Preferences::useStore(nullptr);
  EXPECT_THROW(Preferences::Instance(), std::logic_error);
}

TEST_F(PreferencesTest, EachSetterSavesAllFourteenKeysUnderItsOwnKey) {
  for (size_t i = 0; i < std::size(kProperties); ++i) {
    const Property& property = kProperties[i];
    SCOPED_TRACE(property.key);
    // Empties the table and then drops the record, in that order, so that the next load finds no
    // rows and every setting starts from its default.
    RawDb(dir.db()).exec("DELETE FROM kv");
    restart();
    // Values run from 100 to 113, different for each setting and far from the defaults, so a
    // setter that writes under another's key shows up.
    const int value = 100 + static_cast<int>(i);
    (Preferences::Instance().*property.set)(value);
    EXPECT_TRUE(Preferences::Instance().saved());
    auto expected = freshRows();
    expected[property.key] = value;
    EXPECT_EQ(rowsOnDisk(), expected);
    // After a restart the value can come only from the disk, which checks that loading uses the
    // same key as saving.
    restart();
    EXPECT_EQ((Preferences::Instance().*property.get)(), value);
  }
}

TEST_F(PreferencesTest, AChangeRewritesKeysRemovedByHand) {
  Preferences& record = Preferences::Instance();
  record.setSeekerLevel(3);
  RawDb(dir.db()).exec("DELETE FROM kv WHERE key IN ('seekerlevel', 'control')");
  // Changing the coins writes the complete record from memory, so the deleted seekerlevel returns
  // as 3 and control as its default of 1.
  record.setCoins(7);
  auto expected = freshRows();
  expected["seekerlevel"] = 3;
  expected["coins"] = 7;
  EXPECT_EQ(rowsOnDisk(), expected);
}

TEST_F(PreferencesTest, StoredValuesAreLoadedUnchangedEvenOutOfRange) {
  RawDb(dir.db()).exec(
      "INSERT INTO kv VALUES ('gamestate', 2), ('coins', -50), ('seekerlevel', 999), ('currentplayer', 7),"
      " ('tutorial', 5), ('quality', -2147483648)");
  restart();
  const Preferences& record = Preferences::Instance();
  EXPECT_EQ(record.GameState(), 2);
  EXPECT_EQ(record.Coins(), -50);
  EXPECT_EQ(record.SeekerLevel(), 999);
  EXPECT_EQ(record.CurrentPlayer(), 7);
  EXPECT_EQ(record.Tutorial(), 5);
  EXPECT_EQ(record.Quality(), INT_MIN);
  EXPECT_EQ(record.HiderLevel(), 1) << "a missing key still gives its default";
}

// A price from the scene data is taken off without wrapping, whatever the balance.
TEST_F(PreferencesTest, BuyingACharacterNeverWrapsTheBalance) {
  Preferences& record = Preferences::Instance();
  record.setCoins(INT_MAX);
  EXPECT_TRUE(record.buyCharacter(1, -5));
  // Taking off a price of -5 would add 5 to the largest int and overflow. The balance stays at its
  // limit, while the purchase still succeeds and unlocks the character.
  EXPECT_EQ(record.Coins(), INT_MAX);
  EXPECT_EQ(record.Character1(), 1);
  EXPECT_TRUE(record.buyCharacter(2, 1000));
  EXPECT_EQ(record.Coins(), INT_MAX - 1000);
}

TEST_F(PreferencesTest, ChangesSavedTogetherReachTheDiskWhenTheOutermostHoldEnds) {
  Preferences& record = Preferences::Instance();
  record.setCoins(100);
  {
    // Saving is held back for as long as such an object lives, so the braces decide when rows are
    // written. The end of the inner one writes nothing, because the outer one is still open.
    Preferences::SaveTogether outer(record);
    record.setCoins(2000);
    {
      Preferences::SaveTogether inner(record);
      EXPECT_TRUE(record.buyCharacter(1, 1500));
      record.setHiderLevelUnlock(2);
    }
    // The 2000 coins less the price of 1500.
    EXPECT_EQ(record.Coins(), 500);  // the record has the changes at once...
    auto rows = rowsOnDisk();
    EXPECT_EQ(rows["coins"], 100);  // ...the disk only when the last hold ends
    EXPECT_EQ(rows["character1"], 0);
    EXPECT_EQ(rows["hiderlevelUnlock"], 1);
  }
  auto rows = rowsOnDisk();
  EXPECT_EQ(rows["coins"], 500);
  EXPECT_EQ(rows["character1"], 1);
  EXPECT_EQ(rows["hiderlevelUnlock"], 2);
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyIncludingTheConsentAnswer) {
  // Two keys that are not part of the record, flushed first so that the reset has rows on disk to
  // delete.
  store->set("GDPRPolicy", 1);
  store->set("somebodyElse", 4);
  ASSERT_TRUE(store->flush());
  Preferences& record = Preferences::Instance();
  record.setCoins(500);
  record.setGameState(0);
  record.setTutorial(1);

  record.Reset();
  expectFresh(record);
  EXPECT_TRUE(record.saved());
  EXPECT_FALSE(store->has("GDPRPolicy"));
  // The defaults are back in memory but are not written out, so the file looks like that of a
  // first start.
  EXPECT_TRUE(rowsOnDisk().empty());
  restart();
  expectFresh(Preferences::Instance());
}

TEST_F(PreferencesTest, useStoreDropsTheRecordSoTheNextUseLoadsAfresh) {
  Preferences::Instance().setCoins(40);
  // Changes the row without the record knowing, which makes the two sources differ: 40 in memory
  // and 41 on disk.
  RawDb(dir.db()).exec("UPDATE kv SET value = 41 WHERE key = 'coins'");
  EXPECT_EQ(Preferences::Instance().Coins(), 40) << "the record is loaded once";
  restart();
  // The new record takes the 41 from disk, so dropping the old one did not write its 40 back.
  EXPECT_EQ(Preferences::Instance().Coins(), 41);
}

}  // namespace
}  // namespace lamplight
