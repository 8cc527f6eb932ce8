#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace lamplight::detail {

// Built navmeshes kept on disk between runs, one file per key (the geometry and
// build settings a mesh came from, as bytes). A file is used only when it holds
// exactly the key asked for, so a stale, damaged or foreign file is never trusted:
// the caller builds the mesh again and writes it over.
class NavDiskCache {
 public:
  explicit NavDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::optional<std::vector<uint8_t>> read(uint64_t hash, std::span<const uint8_t> key) const;
  // Written whole or not at all (a temporary file renamed into place); a failure
  // (a full disk, a read-only folder) is logged once and costs only the next build.
  void write(uint64_t hash, std::span<const uint8_t> key, std::span<const uint8_t> mesh);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path fileFor(uint64_t hash) const;

  std::filesystem::path folder_;
  bool warned_ = false;
};

}  // namespace lamplight::detail
