#pragma once

// Internal to the store: keeps a damaged file for whoever wants to look at it later.

#include <filesystem>
#include <optional>

namespace lamplight {

// Renames file, and any -wal, -shm or -journal beside it, to
// "<file>.corrupt-<UTC time>" (with "-2", "-3"... if that name is taken). Returns the
// new name, or nullopt when something could not be moved; nothing is ever removed.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);

}  // namespace lamplight
