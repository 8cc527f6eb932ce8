#pragma once

// Internal to the store: tells whether an opened file is a store we can use.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace lamplight {

struct Inspection {
  enum class Verdict {
    Sound,       // a store, or an empty file that becomes one
    Damaged,     // not a store: to be moved aside
    Unreadable,  // could not be looked at (locked, no permission, I/O): leave it alone
  };
  Verdict verdict = Verdict::Sound;
  std::string reason;
};

// Before SQLite opens the file: one that is not even an SQLite database must not
// have a journal beside it "recovered", which would discard that journal.
Inspection inspectHeader(const std::filesystem::path& file);

// Reads only; the file and its companions are left as they were.
Inspection inspect(sqlite3* db);

}  // namespace lamplight
