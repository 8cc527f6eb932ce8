#pragma once

#include "platform/scene_io/Describe.h"

#include <string>
#include <string_view>

namespace lamplight {

// Arrays and objects nested deeper than this are refused: everything that walks a
// document or the objects built from it recurses, and a hostile file must not be
// able to run the stack out. The game's own files nest under 20.
inline constexpr int kMaxJsonNesting = 128;

// Parses an asset's text; any error of the JSON library, a number too large for a
// double, or nesting past kMaxJsonNesting throws LoadError "<label>: byte N: problem".
Json parseJsonText(std::string_view text, const std::string& label);

}  // namespace lamplight
