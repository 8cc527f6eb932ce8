/*
 * Decides whether a saved-progress file can be used as a store, with a reason when it cannot.
 * inspectHeader looks at the raw bytes before SQLite opens the file; inspect then works on an open
 * connection and checks integrity, the kv table, its columns and its values, stopping at the first
 * problem. The verdict steers the store: a Damaged file is moved aside, an Unreadable one stays in
 * place.
 */
#include "platform/store/detail/Inspection.h"

#include "platform/store/detail/Sqlite.h"

#include <fstream>
#include <optional>
#include <string_view>
#include <strings.h>

namespace lamplight {
namespace {

// The length is given because the signature ends in a zero byte, which a view made from the bare
// literal would leave out, giving 15 characters instead of 16.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};

Inspection sound() { return {}; }

// Reasons end up inside one log line.
Inspection damaged(std::string reason) {
  for (char& c : reason) c = c == '\n' ? ' ' : c;
  return {Inspection::Verdict::Damaged, std::move(reason)};
}

// SQLite's own errors tell a bad file from one we merely cannot reach right now.
Inspection failed(sqlite3* db) {
  // The low byte is the primary code: an extended corruption code such as 267 (256 + 11) gives 11,
  // SQLITE_CORRUPT, and still counts as damage.
  int primary = sqlite3_errcode(db) & 0xff;
  std::string message = sqlite::lastError(db);
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return damaged(std::move(message));
  return {Inspection::Verdict::Unreadable, std::move(message)};
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool sameName(const std::string& a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), b.size()) == 0;
}

// Runs a query returning one integer; nullopt when SQLite fails.
std::optional<sqlite3_int64> single(sqlite3* db, std::string_view sql) {
  sqlite::Statement statement = sqlite::prepare(db, sql);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(statement.get(), 0);
}

std::optional<Inspection> checkIntegrity(sqlite3* db) {
  sqlite::Statement statement = sqlite::prepare(db, "PRAGMA integrity_check");
  if (!statement) return failed(db);
  int code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return failed(db);
  std::string first = columnText(statement.get(), 0);
  if (first != "ok") return damaged("integrity check: " + first);
  return std::nullopt;
}

// kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL), nothing more and nothing less.
std::optional<Inspection> checkColumns(sqlite3* db) {
  sqlite::Statement statement = sqlite::prepare(db, "PRAGMA table_info(kv)");
  if (!statement) return failed(db);
  int count = 0;
  bool shaped = true;
  int code;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::string name = columnText(statement.get(), 1);
    std::string type = columnText(statement.get(), 2);
    bool notNull = sqlite3_column_int(statement.get(), 3) != 0;
    int keyPosition = sqlite3_column_int(statement.get(), 5);
    if (count == 0) shaped = shaped && sameName(name, "key") && sameName(type, "TEXT") && keyPosition == 1;
    if (count == 1) shaped = shaped && sameName(name, "value") && sameName(type, "INTEGER") && notNull && keyPosition == 0;
    ++count;
  }
  // The loop also ends on an error; a column list cut short must not pass for another layout,
  // which would get the file moved aside.
  if (code != SQLITE_DONE) return failed(db);
  if (!shaped || count != 2) return damaged("the kv table has another layout");
  return std::nullopt;
}

std::optional<Inspection> checkValues(sqlite3* db) {
  // SQLite lets a TEXT PRIMARY KEY hold NULL; typeof then gives 'null', so such a row counts as
  // wrong. Store::Impl::loadValues relies on this when it builds a string from each key.
  auto wrong = single(db,
      "SELECT count(*) FROM kv WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer'"
      " OR value < -2147483648 OR value > 2147483647");
  if (!wrong) return failed(db);
  if (*wrong > 0) return damaged("values that are not 32-bit integers");
  return std::nullopt;
}

}  // namespace

Inspection inspectHeader(const std::filesystem::path& file) {
  std::error_code failure;
  // A missing file is sound, as on a first start. If exists itself fails, failure is set and the
  // verdict below is Unreadable.
  if (!std::filesystem::exists(file, failure) && !failure) return sound();
  std::ifstream in(file, std::ios::binary);
  if (failure || !in) return {Inspection::Verdict::Unreadable, "cannot read the file"};
  std::string start(kMagic.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  if (in.gcount() == 0) return sound();
  // A file of 5 bytes leaves the other 11 in start as zeros, so it does not match and is damaged.
  return start == kMagic ? sound() : damaged("not an SQLite database");
}

Inspection inspect(sqlite3* db) {
  if (auto problem = checkIntegrity(db)) return *problem;
  auto tables = single(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'");
  if (!tables) return failed(db);
  if (*tables == 0) {
    // An empty file (a first start, or one killed before its first save) is fine;
    // a database of something else is not ours to write into.
    auto objects = single(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects) return failed(db);
    return *objects == 0 ? sound() : damaged("no kv table");
  }
  if (auto problem = checkColumns(db)) return *problem;
  if (auto problem = checkValues(db)) return *problem;
  return sound();
}

}  // namespace lamplight
