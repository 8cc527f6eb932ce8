#pragma once

#include <cstdlib>
#include <filesystem>

namespace lamplight::test {

// The game's assets folder: the one CTest names in LAMPLIGHT_ASSETS, else the
// source tree's (a test or benchmark started by hand).
inline std::filesystem::path assetsDir() {
  const char* given = std::getenv("LAMPLIGHT_ASSETS");
  return given ? std::filesystem::path(given) : std::filesystem::path(LAMPLIGHT_SOURCE_ASSETS);
}

}  // namespace lamplight::test
