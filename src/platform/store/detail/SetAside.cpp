/*
 * Moves a damaged database out of the way by renaming it. A name free for the file and its
 * companions alike is picked first, then the main file is renamed, then the companions that exist
 * follow under the same new stem.
 */
#include "platform/store/detail/SetAside.h"

#include <array>
#include <ctime>
#include <string>

namespace lamplight {
namespace {

// SQLite finds its companions by these suffixes, so they keep them when moved.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// symlink_status() does not follow links, so even a dangling link counts as taken.
bool taken(const std::filesystem::path& name) {
  std::error_code ignored;
  if (std::filesystem::exists(std::filesystem::symlink_status(name, ignored))) return true;
  for (const char* companion : kCompanions) {
    if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(name, companion), ignored))) return true;
  }
  return false;
}

// A second call for the same file within one second finds the first name taken and gets "-2", then
// "-3".
std::filesystem::path freeName(const std::filesystem::path& file) {
  std::string base = file.string() + ".corrupt-" + utcStamp();
  std::filesystem::path name = base;
  for (int counter = 2; taken(name); ++counter) name = base + "-" + std::to_string(counter);
  return name;
}

}  // namespace

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file) {
  std::filesystem::path target = freeName(file);
  std::error_code failure;
  std::filesystem::rename(file, target, failure);
  if (failure) return std::nullopt;
  for (const char* companion : kCompanions) {
    std::filesystem::path from = withSuffix(file, companion);
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, missing))) continue;
    // The main file has already moved by now, and a failure here does not move it back.
    std::filesystem::rename(from, withSuffix(target, companion), failure);
    if (failure) return std::nullopt;
  }
  return target;
}

}  // namespace lamplight
