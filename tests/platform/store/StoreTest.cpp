/*
 * Checks that values set in a Store can be read at once, reach the SQLite file only at a
 * successful flush, and outlast a failed one. Tests drive a Store, then mostly look at the same
 * file through a separate RawDb connection or a second Store, so what was saved is judged apart
 * from what is in memory. Failures come from real causes such as held locks, removed permissions
 * and an impossible path, with a log capture counting the messages.
 */
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <unistd.h>

namespace lamplight {
namespace {

using testing::RawDb;
using testing::TempDir;

// Counts messages, not occurrences: a message holding the text twice adds one.
size_t countContaining(const log::Capture& capture, const std::string& part) {
  auto messages = capture.messages();
  return static_cast<size_t>(std::count_if(messages.begin(), messages.end(),
                                           [&](const std::string& m) { return m.find(part) != std::string::npos; }));
}

TEST(Store, CreatesMissingDataDirectoryAndStartsEmpty) {
  TempDir dir;
  auto nested = dir.path() / "a" / "b";
  Store store(nested);
  EXPECT_EQ(store.file(), nested / "progress.db");
  EXPECT_FALSE(store.has("coins"));
  EXPECT_EQ(store.get("coins", 42), 42);
  store.set("coins", 7);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ((RawDb(nested / "progress.db").rows()), (std::map<std::string, long long>{{"coins", 7}}));
}

TEST(Store, FlushIsTheCommit) {
  TempDir dir;
  {
    Store store(dir.path());
    store.set("low", INT_MIN);
    store.set("high", INT_MAX);
    // A stored zero has to count as present, which has() can tell and get() with a default of 0
    // could not.
    store.set("zero", 0);
    ASSERT_TRUE(store.flush());
    // Neither change is flushed before the scope ends, so the reopened store below also proves
    // that destroying a Store does not save.
    store.set("high", 5);
    store.set("unflushed", 1);
    EXPECT_EQ(store.get("high", 0), 5) << "reads see changes before they are flushed";
    EXPECT_EQ(RawDb(dir.db()).rows().at("high"), INT_MAX) << "the file sees them only at flush";
  }
  Store reopened(dir.path());
  // The defaults of 1 differ from the stored values, so a missing key cannot pass for a saved one.
  EXPECT_EQ(reopened.get("low", 1), INT_MIN);
  EXPECT_EQ(reopened.get("high", 1), INT_MAX);
  EXPECT_TRUE(reopened.has("zero"));
  EXPECT_FALSE(reopened.has("unflushed"));
}

TEST(Store, KeysAreDataNeverSql) {
  const std::vector<std::string> keys = {
      "plain", "it's", "\"quoted\"", "x'); DROP TABLE kv; --", "a;b", "ünïcødé", "", "with\nnewline", "%_*",
  };
  TempDir dir;
  {
    Store store(dir.path());
    // Values start at 1, so the default of 0 used when reading back shows a lost key, even for the
    // first one.
    for (size_t i = 0; i < keys.size(); ++i) store.set(keys[i], static_cast<int>(i) + 1);
    ASSERT_TRUE(store.flush());
  }
  Store reopened(dir.path());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.get(keys[i], 0), static_cast<int>(i) + 1) << keys[i];
  // An equal row count shows that no two keys were merged and no extra row appeared.
  EXPECT_EQ(RawDb(dir.db()).rows().size(), keys.size());
}

TEST(Store, DeleteAllEmptiesTheFileAtFlushAndLaterSetsInTheSameSaveStay) {
  TempDir dir;
  Store store(dir.path());
  store.set("a", 1);
  store.set("b", 2);
  ASSERT_TRUE(store.flush());
  store.deleteAll();
  EXPECT_FALSE(store.has("a"));
  // The deletion is still pending here: memory is already empty while the file keeps both rows.
  EXPECT_EQ(RawDb(dir.db()).rows().size(), 2u);
  // The flush has to apply the deletion before this value; the other way round, "c" would be wiped
  // with the rest.
  store.set("c", 3);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(RawDb(dir.db()).rows(), (std::map<std::string, long long>{{"c", 3}}));
}

// Another copy of the game holding the write lock makes every commit fail.
TEST(Store, FailedCommitIsReportedOnceKeepsValuesAndIsRetried) {
  TempDir dir;
  Store store(dir.path());
  store.set("coins", 1);
  ASSERT_TRUE(store.flush());
  log::Capture capture;
  RawDb other(dir.db());
  // BEGIN IMMEDIATE takes the write lock at once without changing a row, so the COMMIT further
  // down only releases it.
  other.exec("BEGIN IMMEDIATE");

  store.set("coins", 2);
  EXPECT_FALSE(store.flush());
  store.set("coins", 3);
  store.set("gamestate", 0);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(countContaining(capture, "could not be saved"), 1u);
  EXPECT_EQ(store.get("coins", 0), 3);

  other.exec("COMMIT");
  // Nothing is set between the failure and this flush, so the pending values must have been kept:
  // coins at its latest value, 3, and the gamestate added between the two failures.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(RawDb(dir.db()).rows(), (std::map<std::string, long long>{{"coins", 3}, {"gamestate", 0}}));
}

TEST(Store, UnusableDirectoryRunsFromMemoryAndNeverClaimsASave) {
  TempDir dir;
  // A regular file standing where a parent directory is needed makes creating the directory fail
  // even for root, which removed permissions would not.
  testing::writeBytes(dir.path() / "file", "not a directory");
  log::Capture capture;
  Store store(dir.path() / "file" / "data");
  store.set("coins", 9);
  EXPECT_EQ(store.get("coins", 0), 9);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(countContaining(capture, "cannot be used"), 1u);
}

// A match saves often: the write-ahead log must not grow with every save.
TEST(Store, TheLogStaysSmallHoweverOftenItSaves) {
  TempDir dir;
  Store store(dir.path());
  for (int save = 0; save < 300; ++save) {
    for (int key = 0; key < 14; ++key) store.set("key" + std::to_string(key), save);
    ASSERT_TRUE(store.flush());
  }
  // Measured while the store is open, because SQLite normally deletes the log when the last
  // connection closes. The bound equals 16 pages of 4096 bytes, while 300 commits that each
  // appended just one such page would pass a megabyte.
  EXPECT_LE(std::filesystem::file_size(dir.path() / "progress.db-wal"), 65536u);
  EXPECT_EQ(RawDb(dir.db()).rows().at("key13"), 299);
}

// Saved progress in a folder or a file nobody may write is still the player's: it is
// read, each save fails after one error line, and the file keeps every byte. Root
// writes anywhere, so the store runs in a child that gives that up first.
TEST(Store, ReadOnlyProgressIsReadAndNeverWritten) {
  for (const bool folderReadOnly : {true, false}) {
    TempDir dir;
    {
      Store store(dir.path());
      store.set("coins", 1234);
      store.set("seekerlevel", 7);
      ASSERT_TRUE(store.flush());
    }
    // Taken after the store has closed, so the bytes are those of a file at rest.
    const std::string before = testing::readBytes(dir.db());
    std::filesystem::permissions(folderReadOnly ? dir.path() : dir.db(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The block runs in a child process, so giving up root there leaves this process its rights
    // for the cleanup. The group is changed before the user, since a process that is no longer
    // root may not change it. Exit codes 10 to 13 tell which step failed.
    EXPECT_EXIT(
        {
          if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(10);
          log::Capture capture;
          Store store(dir.path());
          if (store.get("coins", 0) != 1234 || store.get("seekerlevel", 0) != 7) std::_Exit(11);
          store.set("coins", 1);
          if (store.flush() || store.flush()) std::_Exit(12);
          if (capture.messages().size() != 1 || countContaining(capture, "read-only") != 1) std::_Exit(13);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << (folderReadOnly ? "read-only folder" : "read-only file");
    // The folder needs its write permission back before TempDir can remove what is in it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    // Compared before RawDb opens the file, so that connection can have no part in the result.
    EXPECT_EQ(testing::readBytes(dir.db()), before);
    EXPECT_EQ(RawDb(dir.db()).rows().at("coins"), 1234);
  }
}

// A store locked by someone else is not damaged: it must be left exactly where it is.
TEST(Store, LockedFileIsLeftAlone) {
  TempDir dir;
  RawDb other(dir.db());
  other.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO kv VALUES('coins', 5)");
  // In SQLite's default journal mode this shuts out readers as well as writers, so the store
  // cannot even load the coins.
  other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
  log::Capture capture;
  {
    Store store(dir.path());
    EXPECT_FALSE(store.has("coins"));
    store.set("coins", 6);
    EXPECT_FALSE(store.flush());
  }
  EXPECT_TRUE(testing::setAsideFiles(dir.path()).empty());
  EXPECT_EQ(countContaining(capture, "cannot be used"), 1u);
  other.exec("COMMIT");
  // Read through the same connection, because exclusive locking mode can keep the file locked
  // after the COMMIT and a new connection might be refused.
  EXPECT_EQ(other.rows(), (std::map<std::string, long long>{{"coins", 5}}));
}

}  // namespace
}  // namespace lamplight
