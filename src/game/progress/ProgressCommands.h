#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace lamplight {

class Store;

// --set KEY=VALUE: KEY is one of the record's fourteen store keys and VALUE a 32-bit
// integer; the value goes through the record's setter, so it is saved at once.
// Returns a one-line error when the text is not such an assignment (nothing is
// written then) or when the save did not reach the file.
std::optional<std::string> applyProgressSetting(std::string_view assignment);

// --print-progress: "key=value" per record value in load order, then the ad
// consent "GDPRPolicy=value" if the store holds it.
void printProgress(std::ostream& out, const Store& store);

}  // namespace lamplight
