#pragma once

#include "app/Options.h"

#include <cstdint>
#include <filesystem>

namespace lamplight {

// A monkey run (--monkey N): the game headless on the data folder, played by the
// monkey until it has made N events, launched again in the same process whenever it
// quits (the saved progress read back from the file, as a relaunch does). Returns 0
// with the run's figures on standard output, or 4 with the report of the first
// broken invariant on standard error.
int runMonkey(const Options& options, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
              const std::filesystem::path& program, uint64_t seed);

}  // namespace lamplight
