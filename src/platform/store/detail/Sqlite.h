#pragma once

// Internal to the store: owning handles for SQLite objects and the few calls the
// store makes through them. Nothing outside src/platform/store includes this.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace lamplight::sqlite {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens read-write, creating the file if missing; null with the reason on failure.
Database open(const std::string& file, std::string& failure);
// Opens for reading only. `immutable` also skips locks and the write-ahead log, which
// a folder nobody may write to cannot hold.
Database openReadOnly(const std::string& file, bool immutable, std::string& failure);

// Null on failure; sqlite3_errmsg(db) says why. SQL is always a literal: values
// travel as bound parameters only.
Statement prepare(sqlite3* db, std::string_view sql);

// Steps a statement that returns no rows to its end and resets it for the next use.
bool run(sqlite3_stmt* statement);

// Runs one literal statement whose rows, if any, do not matter.
bool run(sqlite3* db, std::string_view sql);

std::string lastError(sqlite3* db);

}  // namespace lamplight::sqlite
