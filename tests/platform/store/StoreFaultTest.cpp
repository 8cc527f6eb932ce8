// The store's file taken away or starved during a run: the game plays on from
// memory, says so once, leaves every file it can still reach whole, and saves again
// once it can.
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lamplight {
namespace {

namespace fs = std::filesystem;
using testing::RawDb;
using testing::TempDir;
using Rows = std::map<std::string, long long>;

size_t countContaining(const log::Capture& capture, const std::string& part) {
  auto messages = capture.messages();
  return static_cast<size_t>(std::count_if(messages.begin(), messages.end(),
                                           [&](const std::string& m) { return m.find(part) != std::string::npos; }));
}

// The data folder removed, or the file replaced, under a running store; `mend`
// makes the path usable again, or is empty when it already is.
struct Loss {
  const char* name;
  std::function<void(const fs::path& dir)> take;
  std::function<void(const fs::path& dir)> mend;
};

const Loss kLosses[] = {
    {"the data folder removed", [](const fs::path& dir) { fs::remove_all(dir); }, nullptr},
    {"the file removed", [](const fs::path& dir) { fs::remove(dir / "progress.db"); }, nullptr},
    {"the file replaced by a directory",
     [](const fs::path& dir) {
       fs::remove(dir / "progress.db");
       fs::create_directory(dir / "progress.db");
       testing::writeBytes(dir / "progress.db" / "keep", "someone's");
     },
     [](const fs::path& dir) { fs::remove_all(dir / "progress.db"); }},
};

TEST(StoreFault, AFileThatGoesAwayIsToldOnceAndWrittenAgainWhenThePathAllows) {
  for (const Loss& loss : kLosses) {
    SCOPED_TRACE(loss.name);
    TempDir root;
    const fs::path dir = root.path() / "data";
    Store store(dir);
    store.set("coins", 100);
    store.set("character1", 1);
    ASSERT_TRUE(store.flush());

    log::Capture capture;
    loss.take(dir);
    store.set("coins", 200);
    EXPECT_EQ(store.flush(), !loss.mend) << "saved at once where nothing stands in the way";
    store.set("hiderlevelUnlock", 3);
    EXPECT_EQ(store.flush(), !loss.mend);
    EXPECT_EQ(store.get("coins", 0), 200);  // played on from memory
    EXPECT_EQ(countContaining(capture, "has gone"), 1u);
    EXPECT_EQ(countContaining(capture, "could not be saved"), 0u) << "one line for the one loss";
    if (loss.mend) {
      // What stood at the path is left as it was.
      EXPECT_TRUE(fs::is_directory(dir / "progress.db"));
      EXPECT_EQ(testing::readBytes(dir / "progress.db" / "keep"), "someone's");
      loss.mend(dir);
      EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(countContaining(capture, "being saved again"), 1u);
    // Every value the run holds, not only the changes since the loss.
    EXPECT_EQ(RawDb(dir / "progress.db").rows(), (Rows{{"coins", 200}, {"character1", 1}, {"hiderlevelUnlock", 3}}));
    EXPECT_EQ(RawDb(dir / "progress.db").column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

// A full disk for this process: its files may not grow past a few hundred bytes.
// Returns the limit to put back when room comes back.
rlimit fillTheDisk() {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit full{512, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  return limit;
}

// Runs `child` in a child process logging to a file in `dir`, expects it to exit
// with 0 (else the step that went wrong) and returns its log.
std::string inAChild(const fs::path& dir, void (*child)(const fs::path&, bool), bool roomComesBack) {
  const fs::path logFile = dir / "child.log";
  pid_t pid = fork();
  if (pid == 0) {
    log::toFile(logFile.string());
    child(dir, roomComesBack);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  const std::string log = testing::readBytes(logFile);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                            : "signal " + std::to_string(WTERMSIG(status)))
      << "\n" << log;
  return log;
}

// On a full disk: the saves fail, and the file keeps the last whole save.
[[noreturn]] void saveOnAFullDisk(const fs::path& dir, bool roomComesBack) {
  Store store(dir);
  store.set("coins", 100);
  if (!store.flush()) _exit(10);
  const rlimit limit = fillTheDisk();
  for (int coins = 200; coins <= 400; coins += 100) {
    store.set("coins", coins);
    store.set("key-" + std::string(2000, 'x') + std::to_string(coins), coins);  // pages more than a 512-byte file holds
    if (store.flush()) _exit(11);
    if (store.get("coins", 0) != coins) _exit(12);
  }
  if (roomComesBack) {
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!store.flush()) _exit(13);
  }
  _exit(0);
}

TEST(StoreFault, AFullDiskFailsTheSavesOnceToldAndTheFileKeepsItsLastWholeSave) {
  for (bool roomComesBack : {false, true}) {
    SCOPED_TRACE(roomComesBack ? "room comes back" : "the disk stays full");
    TempDir dir;
    const std::string log = inAChild(dir.path(), saveOnAFullDisk, roomComesBack);
    size_t told = 0;
    for (size_t at = log.find("could not be saved"); at != std::string::npos; at = log.find("could not be saved", at + 1))
      ++told;
    EXPECT_EQ(told, 1u) << log;
    EXPECT_EQ(log.find("being saved again") != std::string::npos, roomComesBack) << log;

    // The next launch finds a sound file: the last save before the disk filled, or
    // everything once there was room again.
    Store next(dir.path());
    EXPECT_EQ(next.get("coins", 0), roomComesBack ? 400 : 100);
    EXPECT_EQ(next.has("key-" + std::string(2000, 'x') + "300"), roomComesBack);
    EXPECT_TRUE(testing::setAsideFiles(dir.path()).empty());
    EXPECT_EQ(RawDb(dir.db()).column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

// A launch on a full disk: the file is whole but its log cannot be made, so the store
// cannot be opened for saving. The player still plays with the saved progress, and
// it is saved once there is room.
[[noreturn]] void launchOnAFullDisk(const fs::path& dir, bool roomComesBack) {
  const rlimit limit = fillTheDisk();
  Store store(dir);
  if (store.get("coins", 0) != 500 || store.get("character1", 0) != 1) _exit(20);
  store.set("coins", 600);
  if (store.flush()) _exit(21);
  if (store.get("coins", 0) != 600) _exit(22);
  if (roomComesBack) {
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!store.flush()) _exit(23);
  }
  _exit(0);
}

TEST(StoreFault, ALaunchOnAFullDiskPlaysTheSavedProgressAndSavesItOnceThereIsRoom) {
  for (bool roomComesBack : {false, true}) {
    SCOPED_TRACE(roomComesBack ? "room comes back" : "the disk stays full");
    TempDir dir;
    {
      Store saved(dir.path());
      saved.set("coins", 500);
      saved.set("character1", 1);
      ASSERT_TRUE(saved.flush());
    }
    const std::string log = inAChild(dir.path(), launchOnAFullDisk, roomComesBack);
    EXPECT_EQ(log.find("being saved again") != std::string::npos, roomComesBack) << log;

    Store next(dir.path());
    EXPECT_EQ(next.get("coins", 0), roomComesBack ? 600 : 500);
    EXPECT_EQ(next.get("character1", 0), 1);
    EXPECT_TRUE(testing::setAsideFiles(dir.path()).empty());
    EXPECT_EQ(RawDb(dir.db()).column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

}  // namespace
}  // namespace lamplight
