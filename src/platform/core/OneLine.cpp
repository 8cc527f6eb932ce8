/*
 * Escapes control bytes one by one and copies the rest, so UTF-8 text and existing backslashes
 * pass through unchanged.
 */
#include "platform/core/OneLine.h"

namespace lamplight {

std::string oneLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (byte < 0x20 || byte == 0x7f) out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    else out += ch;
  }
  return out;
}

}  // namespace lamplight
