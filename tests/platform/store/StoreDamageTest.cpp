/*
 * Checks what the store does with a database it cannot use, and with the log files a killed run
 * leaves beside it. A table of cases writes damaged files or wrong schemas, and one parameterised
 * test opens a Store on each, expecting the old file set aside unchanged, one warning and a
 * working new store. The companion tests build crash leftovers by copying a live database, then
 * check whether the log is recovered or moved along with its file.
 */
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::RawDb;
using testing::readBytes;
using testing::setAsideFiles;
using testing::TempDir;
using testing::writeBytes;

// Repeatable bytes that depend only on position, starting 13, 151, 38, so a test can call this
// again to get the expected contents. A shorter result is a prefix of a longer one; different
// sizes are what tell two apart.
std::string garbage(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

// A real store holding a few values, closed cleanly.
void writeRealStore(const fs::path& dir) {
  // The store is local, so it is destroyed on return and the callers cut or overwrite the file
  // only after that.
  Store store(dir);
  for (int i = 0; i < 14; ++i) store.set("key" + std::to_string(i), i);
  ASSERT_TRUE(store.flush());
}

void truncateTo(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

// The RawDb is a temporary that ends with this statement, before the test opens its Store on the
// file.
void withSchema(const fs::path& dir, const std::string& sql) { RawDb(dir / "progress.db").exec(sql); }

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
};

// These range from files that are not databases, through cut or overwritten pages, to sound
// databases whose kv table or values do not fit. The header case passes a length of 16 because
// SQLite's magic string includes its closing zero byte.
const DamageCase kDamage[] = {
    {"Garbage", [](const fs::path& dir) { writeBytes(dir / "progress.db", garbage(3000)); }},
    {"HeaderThenGarbage",
     [](const fs::path& dir) { writeBytes(dir / "progress.db", std::string("SQLite format 3\0", 16) + garbage(5000)); }},
    {"TruncatedInsideFirstPage",
     [](const fs::path& dir) {
       writeRealStore(dir);
       truncateTo(dir / "progress.db", 1000);
     }},
    {"TruncatedByAPage",
     [](const fs::path& dir) {
       writeRealStore(dir);
       // Takes 4096 as the page size, SQLite's default. The file must be at least that long, since
       // the subtraction is unsigned.
       truncateTo(dir / "progress.db", fs::file_size(dir / "progress.db") - 4096);
     }},
    {"LastPageOverwritten",
     [](const fs::path& dir) {
       writeRealStore(dir);
       std::string bytes = readBytes(dir / "progress.db");
       bytes.replace(bytes.size() - 4096, 4096, garbage(4096));
       writeBytes(dir / "progress.db", bytes);
     }},
    {"ExtraColumn",
     [](const fs::path& dir) {
       withSchema(dir, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT);"
                       "INSERT INTO kv VALUES('coins', 5, 'x')");
     }},
    {"TextValueColumn",
     [](const fs::path& dir) {
       withSchema(dir, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL); INSERT INTO kv VALUES('coins', '5')");
     }},
    {"NullableValue",
     [](const fs::path& dir) { withSchema(dir, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)"); }},
    {"KeyNotPrimary",
     [](const fs::path& dir) { withSchema(dir, "CREATE TABLE kv(key TEXT, value INTEGER NOT NULL)"); }},
    {"NoKvTable", [](const fs::path& dir) { withSchema(dir, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"TextStoredAsValue",
     [](const fs::path& dir) {
       // An INTEGER column in SQLite still stores text that does not look like a number, so the
       // schema is right and only the row is wrong.
       withSchema(dir, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO kv VALUES('coins', 'lots')");
     }},
    {"ValueBeyond32Bits",
     [](const fs::path& dir) {
       // 4294967296 is 2^32: it fits SQLite's 64-bit integers, but cutting it to 32 bits would
       // give 0.
       withSchema(dir,
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO kv VALUES('coins', 4294967296)");
     }},
};

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamage, IsKeptByteForByteAndTheStoreStartsFresh) {
  TempDir dir;
  GetParam().make(dir.path());
  // Must be read before the Store opens, as that moves the file away.
  const std::string original = readBytes(dir.db());
  // Starts after the damage is made, so messages from building a real store do not count towards
  // the single warning.
  log::Capture capture;
  {
    Store store(dir.path());
    EXPECT_FALSE(store.has("coins"));
    // The cases built by writeRealStore did hold key3, so this shows that nothing is salvaged from
    // a damaged file.
    EXPECT_FALSE(store.has("key3"));
    store.set("coins", 11);
    EXPECT_TRUE(store.flush());
  }
  auto kept = setAsideFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(kept[0]), original);
  ASSERT_EQ(capture.messages().size(), 1u);
  const std::string warning = capture.messages()[0];
  EXPECT_NE(capture.lines()[0].find("warning:"), std::string::npos) << capture.lines()[0];
  EXPECT_NE(warning.find(dir.db().string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(kept[0].string()), std::string::npos) << warning;
  // Opens the folder again to show that the replacement is itself a sound store that kept its
  // value.
  EXPECT_EQ(Store(dir.path()).get("coins", 0), 11);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, StoreDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// The -wal of a killed run holds committed saves: a sound store recovers them and
// keeps no copy, a damaged one keeps the log under a name SQLite still finds.
void snapshotWhileOpen(const fs::path& from, const fs::path& to, const std::string& sql) {
  RawDb db(from / "progress.db");
  db.exec("PRAGMA journal_mode = WAL");
  db.exec(sql);
  // Copied while db is still open, because SQLite normally folds the log into the main file and
  // deletes it when the last connection closes.
  for (const char* name : {"progress.db", "progress.db-wal"}) fs::copy_file(from / name, to / name);
}

TEST(StoreCompanions, CommittedLogOfAKilledRunIsRecovered) {
  TempDir live, crashed;
  snapshotWhileOpen(live.path(), crashed.path(),
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO kv VALUES('coins', 5)");
  Store store(crashed.path());
  EXPECT_EQ(store.get("coins", 0), 5);
  EXPECT_TRUE(setAsideFiles(crashed.path()).empty());
}

TEST(StoreCompanions, MoveWithTheDamagedFile) {
  TempDir live, crashed;
  snapshotWhileOpen(live.path(), crashed.path(),
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT);"
                    "INSERT INTO kv VALUES('coins', 5, 'x')");
  // Both files are read before the Store touches them, to have the exact bytes for comparison.
  const std::string db = readBytes(crashed.db());
  const std::string wal = readBytes(crashed.path() / "progress.db-wal");
  Store store(crashed.path());
  EXPECT_FALSE(store.has("coins"));
  auto kept = setAsideFiles(crashed.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(kept[0]), db);
  EXPECT_EQ(readBytes(kept[0].string() + "-wal"), wal);
  // Comes after the byte comparisons because opening the kept database may itself change the file
  // and its log.
  EXPECT_EQ(RawDb(kept[0]).rows().at("coins"), 5) << "the kept file still opens with its log";
}

TEST(StoreCompanions, RollbackJournalMovesToo) {
  TempDir dir;
  writeBytes(dir.db(), garbage(2000));
  writeBytes(dir.path() / "progress.db-journal", garbage(700));
  { Store store(dir.path()); }
  auto kept = setAsideFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(kept[0].string() + "-journal"), garbage(700));
}

TEST(StoreDamageTwice, NeverOverwritesAnEarlierCopy) {
  TempDir dir;
  writeBytes(dir.db(), garbage(1000));
  { Store store(dir.path()); }
  writeBytes(dir.db(), garbage(2000));
  { Store store(dir.path()); }
  auto kept = setAsideFiles(dir.path());
  ASSERT_EQ(kept.size(), 2u);
  // A set, because the comparison should not depend on the order in which the two copies are
  // listed.
  std::set<std::string> contents = {readBytes(kept[0]), readBytes(kept[1])};
  EXPECT_EQ(contents, (std::set<std::string>{garbage(1000), garbage(2000)}));
}

}  // namespace
}  // namespace lamplight
