#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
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

// Runs in the child until it is killed: each save sets every key to the save's
// number. One byte on `ready` tells the parent the first save is in.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int ready) {
  Store store(dir);
  for (int save = store.get(kKeys[0], 0) + 1;; ++save) {
    for (const char* key : kKeys) store.set(key, save);
    if (!store.flush()) _exit(2);
    if (ready >= 0) {
      [[maybe_unused]] ssize_t sent = write(ready, "s", 1);
      close(ready);
      ready = -1;
    }
  }
}

// Half the kills land anywhere, opening the file included; the other half only once
// saves are under way, so the test keeps its teeth on a busy machine.
pid_t startSaver(const std::filesystem::path& dir, bool waitForFirstSave) {
  int pipeEnds[2] = {-1, -1};
  if (waitForFirstSave && pipe(pipeEnds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    if (waitForFirstSave) close(pipeEnds[0]);
    saveForever(dir, pipeEnds[1]);
  }
  if (!waitForFirstSave) return child;
  close(pipeEnds[1]);
  char byte;
  // Nothing to read means the saver died; the caller sees that in its exit status.
  while (child > 0 && read(pipeEnds[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(pipeEnds[0]);
  return child;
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
  std::uniform_int_distribution<int> delayUs(0, 6000);
  constexpr int kKills = 40;
  int last = 0;
  int killsAfterProgress = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const bool underWay = kill % 2 == 1;
    pid_t child = startSaver(dir.path(), underWay);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped by itself, status " << status;
    int found = wholeSave(dir.db());
    if (::testing::Test::HasFailure()) return;
    EXPECT_GE(found, last) << "a committed save was lost";
    if (underWay) {
      EXPECT_GT(found, last) << "the first save was reported but is not on disk";
    }
    killsAfterProgress += found > last;
    last = found;
  }
  EXPECT_TRUE(testing::setAsideFiles(dir.path()).empty()) << "a kill left a file the store took for damaged";
  EXPECT_GE(killsAfterProgress, kKills / 2);
}

}  // namespace
}  // namespace lamplight
