#include "platform/scene_io/CheckedAssets.h"

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace lamplight {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRecordName = "checked-assets.txt";
constexpr size_t kMaxFileBytes = 64u << 20;

// Two independent 64-bit hashes of the bytes, eight at a time (every launch hashes
// the whole assets folder): a changed file goes unnoticed only if both collide.
std::string hashesOf(const std::string& bytes) {
  uint64_t fnv = 14695981039346656037ull, mixed = 0x9e3779b97f4a7c15ull;
  const auto take = [&fnv, &mixed](uint64_t word) {
    fnv = (fnv ^ word) * 1099511628211ull;
    fnv ^= fnv >> 32;
    mixed = (mixed + word) * 0xff51afd7ed558ccdull;
    mixed ^= mixed >> 29;
  };
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    take(word);
  }
  // The last few bytes, marked by their count, so trailing zero bytes still count.
  const size_t left = bytes.size() - at;
  uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + at, left);
  take(tail | (uint64_t(left) << 56));
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(fnv),
                static_cast<unsigned long long>(mixed));
  return text;
}

std::string fingerprintOf(const fs::path& assets, const fs::path& program) {
  std::error_code error;
  const auto programSize = fs::file_size(program, error);
  if (error) return "";
  const auto programTime = fs::last_write_time(program, error);
  if (error) return "";
  std::string print = "program " + std::to_string(programSize) + " " +
                      std::to_string(programTime.time_since_epoch().count()) + "\n";
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(assets, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path());
  if (error) return "";
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string problem;
    const auto bytes = readTextFile(file, kMaxFileBytes, problem);
    if (!bytes) return "";
    // Lexically: the walk hands out paths under `assets` as given, and resolving each
    // one on disk would cost a system call per folder of its path, every launch.
    print += file.lexically_relative(assets).generic_string() + " " + std::to_string(bytes->size()) + " " +
             hashesOf(*bytes) + "\n";
  }
  return print;
}

}  // namespace

CheckedAssets::CheckedAssets(const fs::path& dataDir, const fs::path& assets, const fs::path& program)
    : record_(dataDir / kRecordName), fingerprint_(fingerprintOf(assets, program)) {}

bool CheckedAssets::passedBefore() const {
  if (fingerprint_.empty()) return false;
  std::string problem;
  const auto recorded = readTextFile(record_, kMaxFileBytes, problem);
  return recorded && *recorded == fingerprint_;
}

void CheckedAssets::rememberPass() const {
  if (fingerprint_.empty()) return;
  fs::path partial = record_;
  partial += ".partial";
  std::error_code error;
  bool written = false;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    written = out && out.write(fingerprint_.data(), static_cast<std::streamsize>(fingerprint_.size())).flush();
  }
  if (written) fs::rename(partial, record_, error);
  if (!written || error) {
    fs::remove(partial, error);
    log::debug("cannot record the checked assets in {}; the next start checks them again", record_.string());
  }
}

}  // namespace lamplight
