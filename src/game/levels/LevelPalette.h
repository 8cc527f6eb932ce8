#pragma once

#include <optional>
#include <string>

namespace lamplight {

// The colours a level file may name: the floors, walls and props of the game's look
// ("wood", "mint", "teal"...), or any "#rrggbb". The colour as "#rrggbb", or nothing
// for a word that is none.
std::optional<std::string> paletteColour(const std::string& word);

// A colour's darker shade and lighter tint, for a prop's base and top.
std::string darker(const std::string& hex, float amount);
std::string lighter(const std::string& hex, float amount);

}  // namespace lamplight
