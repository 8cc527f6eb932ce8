/*
 * Stores each built mesh in a file named after its key's hash, laid out as a magic line, the key
 * and the mesh, both preceded by their size. Reading checks these in order and gives nothing at
 * the first mismatch. Writing goes through a temporary file, so an interrupted write does not
 * leave a half-filled file under the final name.
 */
#include "platform/nav/detail/NavDiskCache.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace lamplight::detail {
namespace {

constexpr std::string_view kMagic = "LAMPLIGHT-NAVMESH-1\n";
// Far beyond any level's mesh: a larger file is not one of ours.
constexpr uint64_t kMaxPart = 256ull << 20;

// The size is checked before the resize, so a damaged length cannot ask for a huge allocation.
// Sizes are in the machine's own byte order.
bool readPart(std::ifstream& in, std::vector<uint8_t>& bytes) {
  uint64_t size = 0;
  if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size > kMaxPart) return false;
  bytes.resize(size);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

void writePart(std::ofstream& out, std::span<const uint8_t> bytes) {
  const uint64_t size = bytes.size();
  out.write(reinterpret_cast<const char*>(&size), sizeof size);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

}  // namespace

// Sixteen hex digits padded with zeros: 255 gives 00000000000000ff.navmesh, which fits the buffer.
std::filesystem::path NavDiskCache::fileFor(uint64_t hash) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
  return folder_ / name;
}

std::optional<std::vector<uint8_t>> NavDiskCache::read(uint64_t hash, std::span<const uint8_t> key) const {
  std::error_code error;
  const std::filesystem::path file = fileFor(hash);
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string magic(kMagic.size(), '\0');
  if (!in.read(magic.data(), static_cast<std::streamsize>(magic.size())) || magic != kMagic) return std::nullopt;
  std::vector<uint8_t> storedKey, mesh;
  // Different keys can share a hash, so the full key decides, length included.
  if (!readPart(in, storedKey) || !std::equal(storedKey.begin(), storedKey.end(), key.begin(), key.end()))
    return std::nullopt;
  if (!readPart(in, mesh)) return std::nullopt;
  return mesh;
}

void NavDiskCache::write(uint64_t hash, std::span<const uint8_t> key, std::span<const uint8_t> mesh) {
  const std::filesystem::path file = fileFor(hash);
  std::filesystem::path temporary = file;
  temporary += ".partial";
  std::error_code error;
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
      writePart(out, key);
      writePart(out, mesh);
      out.flush();
      written = static_cast<bool>(out);
    }
  }
  if (written) std::filesystem::rename(temporary, file, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    if (!warned_) log::warn("navmesh cache: cannot write {}; levels are built at each start", file.string());
    warned_ = true;
  }
}

}  // namespace lamplight::detail
