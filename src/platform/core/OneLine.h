#pragma once

#include <string>
#include <string_view>

namespace lamplight {

// The text with its control characters written as escapes (\n, \r, \t, \xNN), so a
// message that quotes outside input (a key, a name) stays one printable line.
std::string oneLine(std::string_view text);

}  // namespace lamplight
