#pragma once

// Test helpers around the store's file: a temporary data directory and direct
// SQLite access for reading and tampering behind the store's back.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lamplight::testing {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path db() const { return path_ / "progress.db"; }

 private:
  std::filesystem::path path_;
};

// Opens a database file directly with SQLite, beside any store using it.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs literal SQL; fails the current test on error.
  void exec(const std::string& sql);
  // Every kv row, as SQLite holds it.
  std::map<std::string, long long> rows();
  // The rows of a pragma or query, first column as text.
  std::vector<std::string> column(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Files in dir named progress.db.corrupt-<UTC time>[-n], sorted.
std::vector<std::filesystem::path> setAsideFiles(const std::filesystem::path& dir);

}  // namespace lamplight::testing
