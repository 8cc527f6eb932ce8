#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace lamplight {

// Reads a whole regular file of at most maxBytes. Anything else (a folder, a FIFO, a
// device, a file that grows past the cap while read) is refused without blocking:
// returns nullopt and sets `error` to a short reason ("not a regular file").
std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& error);

}  // namespace lamplight
