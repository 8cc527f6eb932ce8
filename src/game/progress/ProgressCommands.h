#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace lamplight {

class Store;

// Every --set KEY=VALUE of the command line, in order: KEY is one of the record's
// fourteen store keys and VALUE a 32-bit integer; each goes through the record's
// setter, so it is saved at once. All are checked before any is written: a one-line
// error for the first that is not such an assignment, and nothing written; or an
// error when a save did not reach the file.
std::optional<std::string> applyProgressSettings(std::span<const std::string> assignments);

// --print-progress: "key=value" per record value in load order, then the ad
// consent "GDPRPolicy=value" if the store holds it.
void printProgress(std::ostream& out, const Store& store);

}  // namespace lamplight
