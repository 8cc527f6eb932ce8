#pragma once

#include "app/Options.h"

#include <cstdint>
#include <filesystem>

namespace lamplight {

// A soak (--soak N): N matches played by the autopilot in one headless engine, each
// role in turn and every level of the role in order, the next loaded a few seconds
// after each result. Prints the resident memory after match 50 and after the last,
// and the median frame time (the thread's CPU time) of matches 51 to 150 against the
// last 100 (or the first and second half of a shorter soak). Returns 0, or 5 with one
// line when a match has no result, or (from 250 matches on) memory grew by 5 % or
// more or the late frames are over 10 % slower.
int runSoak(const Options& options, const std::filesystem::path& dataDir, const std::filesystem::path& assets,
            const std::filesystem::path& program, uint64_t seed);

}  // namespace lamplight
