#include "platform/store/Store.h"

#include "platform/core/Log.h"
#include "platform/store/detail/Inspection.h"
#include "platform/store/detail/SetAside.h"
#include "platform/store/detail/Sqlite.h"

#include <unistd.h>

#include <map>
#include <set>
#include <string>

namespace lamplight {

static_assert(sizeof(int) == 4, "stored values are 32-bit");

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

void reportUnusable(const std::filesystem::path& file, const std::string& reason) {
  log::error("Saved progress {} cannot be used ({}); progress will not be saved", file.string(), reason);
}

}  // namespace

struct Store::Impl {
  std::filesystem::path file;
  sqlite::Database db;  // null when running from memory only
  sqlite::Statement begin, commit, rollback, clear, write;
  std::map<std::string, int, std::less<>> values;
  std::set<std::string, std::less<>> unsaved;
  bool clearUnsaved = false;
  bool failing = false;
  bool gone = false;  // the file went away under a run; it is made again at a flush

  void open();
  bool hasGone() const;
  void loseFile();
  bool makeAgain();
  bool mayNotWrite() const;
  void openReadOnly();
  Inspection examine(sqlite::Database& connection);
  Inspection openAndInspect(sqlite::Database& connection, bool alone);
  sqlite::Database openSound();
  bool makeReady(bool readValues = true);
  bool loadValues(sqlite3* connection);
  bool commitUnsaved();
  void reportFailure(const std::string& message);
};

void Store::Impl::open() {
  std::error_code failure;
  std::filesystem::create_directories(file.parent_path(), failure);
  if (failure) {
    reportUnusable(file, failure.message());
    return;
  }
  if (mayNotWrite()) return openReadOnly();
  db = openSound();
  if (db && !makeReady()) {
    reportUnusable(file, sqlite::lastError(db.get()));
    values.clear();
    db.reset();
  }
}

// Saved progress in a folder or file we may not write to is still the player's.
bool Store::Impl::mayNotWrite() const {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return false;
  return ::access(file.parent_path().c_str(), W_OK) != 0 || ::access(file.c_str(), W_OK) != 0;
}

// Reads the values and keeps no connection, so every flush fails and the file stays
// as it is. A log left by a killed run is read when its companions are there;
// otherwise the file alone, which a clean exit leaves whole.
void Store::Impl::openReadOnly() {
  std::string failure;
  Inspection found{Inspection::Verdict::Unreadable, ""};
  for (bool immutable : {false, true}) {
    sqlite::Database reader = sqlite::openReadOnly(file.string(), immutable, failure);
    found = reader ? inspect(reader.get()) : Inspection{Inspection::Verdict::Unreadable, failure};
    if (found.verdict == Inspection::Verdict::Sound && loadValues(reader.get())) {
      log::error("Saved progress {} is read-only; it is played from, but progress will not be saved", file.string());
      return;
    }
    values.clear();
  }
  reportUnusable(file, "read-only, and " + (found.reason.empty() ? std::string("no saved values") : found.reason));
}

// Looks at the file without changing it; the connection is kept only if it is sound.
Inspection Store::Impl::examine(sqlite::Database& connection) {
  Inspection found = inspectHeader(file);
  if (found.verdict != Inspection::Verdict::Sound) return found;
  found = openAndInspect(connection, false);
  // A full disk has no room for the index of the log that readers share beside the
  // file: a connection that holds the file alone keeps that index in its own memory,
  // so the saved progress is still played from and saved once there is room.
  if (found.verdict == Inspection::Verdict::Unreadable && connection &&
      (sqlite3_extended_errcode(connection.get()) & 0xff) == SQLITE_IOERR)
    found = openAndInspect(connection, true);
  if (found.verdict != Inspection::Verdict::Sound) {
    connection.reset();
    return found;
  }
  sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return found;
}

// Opens the file, for this connection alone if asked, and inspects it.
Inspection Store::Impl::openAndInspect(sqlite::Database& connection, bool alone) {
  connection.reset();
  std::string failure;
  connection = sqlite::open(file.string(), failure);
  if (!connection) return {Inspection::Verdict::Unreadable, failure};
  // Closing after a failed inspection must not checkpoint a log into the file we keep.
  sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (alone && !sqlite::run(connection.get(), "PRAGMA locking_mode = EXCLUSIVE"))
    return {Inspection::Verdict::Unreadable, sqlite::lastError(connection.get())};
  return inspect(connection.get());
}

// A connection to a sound file, after moving a damaged one aside; null if there is none.
sqlite::Database Store::Impl::openSound() {
  sqlite::Database connection;
  Inspection found = examine(connection);
  if (found.verdict == Inspection::Verdict::Sound) return connection;
  if (found.verdict == Inspection::Verdict::Unreadable) {
    reportUnusable(file, found.reason);
    return nullptr;
  }
  auto kept = setAside(file);
  if (!kept) {
    reportUnusable(file, found.reason + ", and it could not be moved aside");
    return nullptr;
  }
  log::warn("Saved progress {} is damaged ({}); kept as {}, starting fresh", file.string(), found.reason,
            kept->string());
  std::string failure;
  connection = sqlite::open(file.string(), failure);
  if (!connection) reportUnusable(file, failure);
  return connection;
}

// WAL with synchronous=FULL: a commit is one append to the log and one fsync of it,
// so once flush returns true the save survives a power cut, and a process killed at
// any moment leaves only uncommitted frames, which SQLite ignores when it reopens.
// It costs one fsync per save; NORMAL would skip it and could lose the last saves
// on a power cut, which a phone game closing on a flat battery must not. Where WAL
// is not available SQLite keeps its rollback journal, which is as safe, only slower.
// The log is checkpointed every few pages and cut back to a small size when it starts
// over: the values fit in a page or two, and a log left to its default 4 MB, saved
// into all match long, eats the last free space of a full disk.
bool Store::Impl::makeReady(bool readValues) {
  sqlite3* raw = db.get();
  if (!sqlite::run(raw, "PRAGMA journal_mode = WAL") || !sqlite::run(raw, "PRAGMA synchronous = FULL") ||
      !sqlite::run(raw, "PRAGMA wal_autocheckpoint = 8") || !sqlite::run(raw, "PRAGMA journal_size_limit = 65536") ||
      !sqlite::run(raw, kSchema)) {
    return false;
  }
  begin = sqlite::prepare(raw, "BEGIN IMMEDIATE");
  commit = sqlite::prepare(raw, "COMMIT");
  rollback = sqlite::prepare(raw, "ROLLBACK");
  clear = sqlite::prepare(raw, "DELETE FROM kv");
  write = sqlite::prepare(raw,
      "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  return begin && commit && rollback && clear && write && (!readValues || loadValues(raw));
}

// The folder removed, or the file replaced (by a directory, say), while it was open:
// the connection still writes, but to a file nobody will read again.
bool Store::Impl::hasGone() const {
  int moved = 0;
  return sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

void Store::Impl::loseFile() {
  log::error("Saved progress {} has gone (its folder removed or the file replaced); playing on from memory, "
             "to be saved again as soon as it can be", file.string());
  failing = true;  // said once for the run of failures that follows
  gone = true;
  // Nothing of the lost file is worth a checkpoint, and whatever stands at its path
  // now is not ours to touch.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  begin.reset();
  commit.reset();
  rollback.reset();
  clear.reset();
  write.reset();
  db.reset();
}

// A new file at the path, if the folder can be made and nothing else stands there,
// to take every value held in memory at the next commit.
bool Store::Impl::makeAgain() {
  std::error_code failure;
  std::filesystem::create_directories(file.parent_path(), failure);
  if (failure || std::filesystem::is_directory(file, failure)) return false;
  db = openSound();
  if (!db || !makeReady(false)) {
    db.reset();
    return false;
  }
  gone = false;
  clearUnsaved = true;
  for (const auto& [key, value] : values) unsaved.insert(key);
  return true;
}

bool Store::Impl::loadValues(sqlite3* connection) {
  sqlite::Statement all = sqlite::prepare(connection, "SELECT key, value FROM kv");
  if (!all) return false;
  int code;
  while ((code = sqlite3_step(all.get())) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(all.get(), 0);
    values[reinterpret_cast<const char*>(key)] = sqlite3_column_int(all.get(), 1);
  }
  return code == SQLITE_DONE;
}

bool Store::Impl::commitUnsaved() {
  if (!sqlite::run(begin.get())) return false;
  if (clearUnsaved && !sqlite::run(clear.get())) return false;
  for (const std::string& key : unsaved) {
    sqlite3_bind_text(write.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write.get(), 2, values.at(key));
    bool written = sqlite::run(write.get());
    sqlite3_clear_bindings(write.get());
    if (!written) return false;
  }
  return sqlite::run(commit.get());
}

void Store::Impl::reportFailure(const std::string& message) {
  if (failing) return;
  failing = true;
  log::error("Saved progress {} could not be saved ({}); keeping the values in memory", file.string(), message);
}

Store::Store(const std::filesystem::path& dataDirectory) : impl_(std::make_unique<Impl>()) {
  impl_->file = dataDirectory / "progress.db";
  impl_->open();
}

Store::~Store() = default;

int Store::get(std::string_view key, int defaultValue) const {
  auto found = impl_->values.find(key);
  return found == impl_->values.end() ? defaultValue : found->second;
}

bool Store::has(std::string_view key) const { return impl_->values.contains(key); }

void Store::set(std::string_view key, int value) {
  auto [entry, added] = impl_->values.try_emplace(std::string(key), value);
  if (!added) entry->second = value;
  impl_->unsaved.insert(entry->first);
}

void Store::deleteAll() {
  impl_->values.clear();
  impl_->unsaved.clear();
  impl_->clearUnsaved = true;
}

bool Store::flush() {
  Impl& store = *impl_;
  if (store.db && store.hasGone()) store.loseFile();
  if (store.gone && !store.makeAgain()) return false;
  if (!store.db) return false;
  if (store.unsaved.empty() && !store.clearUnsaved) return true;
  if (!store.commitUnsaved()) {
    std::string message = sqlite::lastError(store.db.get());
    if (!sqlite3_get_autocommit(store.db.get())) sqlite::run(store.rollback.get());
    store.reportFailure(message);
    return false;
  }
  store.unsaved.clear();
  store.clearUnsaved = false;
  if (store.failing) log::info("Saved progress {} is being saved again", store.file.string());
  store.failing = false;
  return true;
}

const std::filesystem::path& Store::file() const { return impl_->file; }

}  // namespace lamplight
