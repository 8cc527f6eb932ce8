/*
 * Opens SQLite databases and runs statements through owning handles. Both open functions go
 * through openWith(), which sets up the connection; the read-only one passes a URI so that it can
 * carry options. Running SQL text prepares, steps and finalizes a statement in one go, while
 * running a prepared statement leaves it ready for reuse.
 */
#include "platform/store/detail/Sqlite.h"

#include <cctype>

namespace lamplight::sqlite {

namespace {
// A second copy of the game holding the file must not freeze this one for long.
constexpr int kBusyTimeoutMs = 200;

// A path as a file: URI, every byte outside the unreserved set escaped.
std::string uriOf(const std::string& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // A space (0x20) becomes "%20" and a '?' becomes "%3F", which would otherwise start the
      // options.
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

Database openWith(const std::string& name, int flags, std::string& failure) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // SQLite usually hands back a connection even when opening fails, so it is owned before the code
  // is checked.
  Database db(raw);
  if (code != SQLITE_OK) {
    failure = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

}  // namespace

Database open(const std::string& file, std::string& failure) {
  return openWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
}

Database openReadOnly(const std::string& file, bool immutable, std::string& failure) {
  return openWith(uriOf(file) + (immutable ? "?immutable=1" : "?mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed because a string_view need not end in a null.
  sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

bool run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  while (code == SQLITE_ROW) code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE;
}

bool run(sqlite3* db, std::string_view sql) {
  Statement statement = prepare(db, sql);
  return statement && run(statement.get());
}

std::string lastError(sqlite3* db) { return sqlite3_errmsg(db); }

}  // namespace lamplight::sqlite
