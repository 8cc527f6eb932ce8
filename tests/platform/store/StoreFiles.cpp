/*
 * Makes scratch directories for tests and opens database files through SQLite directly, so a test
 * can compare what is on disk with what the code under test reports. A RawDb holds one connection
 * from construction to destruction, and its query methods prepare, step and finalize a statement
 * within a single call. Errors from opening, preparing and executing become non-fatal test
 * failures, so the caller carries on, with an empty result where one is returned.
 */
#include "platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace lamplight::testing {

TempDir::TempDir() {
  std::random_device seed;
  // Two random numbers in the name make a clash between test processes running side by side
  // unlikely; an existing directory would be reused without an error.
  path_ = std::filesystem::temp_directory_path() / ("lamplight-store-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

RawDb::RawDb(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
  }
  // Waits up to two seconds for a lock held by another connection instead of failing at once as
  // busy.
  sqlite3_busy_timeout(db_, 2000);
}

RawDb::~RawDb() { sqlite3_close_v2(db_); }

void RawDb::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << (message ? message : "?");
  }
  sqlite3_free(message);
}

std::map<std::string, long long> RawDb::rows() {
  std::map<std::string, long long> found;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "reading kv: " << sqlite3_errmsg(db_);
    return found;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    found[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
  }
  sqlite3_finalize(statement);
  return found;
}

std::vector<std::string> RawDb::column(const std::string& sql) {
  std::vector<std::string> found;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    return found;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // SQL NULL comes back as a null pointer, which a std::string cannot be built from, so it is
    // listed as empty text.
    found.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return found;
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> setAsideFiles(const std::filesystem::path& dir) {
  // The whole file name has to fit, so progress.db and its -wal companion are not counted.
  static const std::regex name(R"(progress\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace lamplight::testing
