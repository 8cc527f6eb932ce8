#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace lamplight {
namespace {

using testing::RawDb;
using testing::TempDir;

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
    store.set("zero", 0);
    ASSERT_TRUE(store.flush());
    store.set("high", 5);
    store.set("unflushed", 1);
    EXPECT_EQ(store.get("high", 0), 5) << "reads see changes before they are flushed";
    EXPECT_EQ(RawDb(dir.db()).rows().at("high"), INT_MAX) << "the file sees them only at flush";
  }
  Store reopened(dir.path());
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
    for (size_t i = 0; i < keys.size(); ++i) store.set(keys[i], static_cast<int>(i) + 1);
    ASSERT_TRUE(store.flush());
  }
  Store reopened(dir.path());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.get(keys[i], 0), static_cast<int>(i) + 1) << keys[i];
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
  EXPECT_EQ(RawDb(dir.db()).rows().size(), 2u);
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
  other.exec("BEGIN IMMEDIATE");

  store.set("coins", 2);
  EXPECT_FALSE(store.flush());
  store.set("coins", 3);
  store.set("gamestate", 0);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(countContaining(capture, "could not be saved"), 1u);
  EXPECT_EQ(store.get("coins", 0), 3);

  other.exec("COMMIT");
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(RawDb(dir.db()).rows(), (std::map<std::string, long long>{{"coins", 3}, {"gamestate", 0}}));
}

TEST(Store, UnusableDirectoryRunsFromMemoryAndNeverClaimsASave) {
  TempDir dir;
  testing::writeBytes(dir.path() / "file", "not a directory");
  log::Capture capture;
  Store store(dir.path() / "file" / "data");
  store.set("coins", 9);
  EXPECT_EQ(store.get("coins", 0), 9);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(countContaining(capture, "cannot be used"), 1u);
}

// A store locked by someone else is not damaged: it must be left exactly where it is.
TEST(Store, LockedFileIsLeftAlone) {
  TempDir dir;
  RawDb other(dir.db());
  other.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO kv VALUES('coins', 5)");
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
  EXPECT_EQ(other.rows(), (std::map<std::string, long long>{{"coins", 5}}));
}

}  // namespace
}  // namespace lamplight
