#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lamplight {
namespace {

constexpr std::array<const char*, 14> kKeys = {
    "seekerlevel", "seekerlevelUnlock", "hiderlevel", "hiderlevelUnlock", "coins", "rateUs", "control",
    "gamestate", "character1", "character2", "character3", "currentplayer", "quality", "tutorial",
};

// Runs in the child until it is killed: each save sets every key to the save's number.
[[noreturn]] void saveForever(const std::filesystem::path& dir) {
  Store store(dir);
  for (int save = store.get(kKeys[0], 0) + 1;; ++save) {
    for (const char* key : kKeys) store.set(key, save);
    if (!store.flush()) _exit(2);
  }
}

// The save found on disk after a kill: 0 when none has been committed yet.
int wholeSave(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return 0;
  testing::RawDb db(file);
  EXPECT_EQ(db.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  if (db.column("SELECT name FROM sqlite_schema WHERE name = 'kv'").empty()) return 0;
  auto rows = db.rows();
  if (rows.empty()) return 0;
  std::set<long long> values;
  for (const char* key : kKeys) {
    EXPECT_TRUE(rows.contains(key)) << key << " missing";
    values.insert(rows[key]);
  }
  EXPECT_EQ(rows.size(), kKeys.size());
  EXPECT_EQ(values.size(), 1u) << "a save was torn: keys from " << *values.begin() << " to " << *values.rbegin();
  return static_cast<int>(*values.rbegin());
}

TEST(StoreCrash, KilledMidSaveLeavesTheLastWholeSave) {
  testing::TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(500, 12000);
  constexpr int kKills = 40;
  int last = 0;
  int killsAfterProgress = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(dir.path());
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped by itself, status " << status;
    int found = wholeSave(dir.db());
    if (::testing::Test::HasFailure()) return;
    EXPECT_GE(found, last) << "a committed save was lost";
    killsAfterProgress += found > last;
    last = found;
  }
  EXPECT_TRUE(testing::setAsideFiles(dir.path()).empty()) << "a kill left a file the store took for damaged";
  EXPECT_GT(killsAfterProgress, kKills / 4) << "too few saves landed between kills to exercise anything";
}

}  // namespace
}  // namespace lamplight
