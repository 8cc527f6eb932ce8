/*
 * Turns the colour words of a level file into "#rrggbb" text and works out shades and tints from
 * it. paletteColour looks a word up in the table first and only then tries it as a hex colour.
 * darker and lighter take such a text apart into three channels, change each one and put them
 * together again.
 */
#include "game/levels/LevelPalette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace lamplight {
namespace {

// Floors are lit from straight above and read lighter on screen than walls and props
// do, so the pale ones sit a shade darker than they would on a swatch.
const std::map<std::string, std::string>& palette() {
  static const std::map<std::string, std::string> colours{
      // floors
      {"wood", "#c8955c"}, {"tile", "#ddd3c0"}, {"grass", "#7cc46a"}, {"asphalt", "#5e6670"},
      {"stone", "#a99f8e"}, {"sand", "#dcc68e"}, {"carpet", "#8fa6d9"}, {"deck", "#b9844f"},
      {"concrete", "#959aa1"}, {"lino", "#bcd6ae"}, {"marble", "#d9d5e3"}, {"rug", "#d98f8f"},
      // walls
      {"peach", "#f4d6a0"}, {"mint", "#bfe3d0"}, {"rose", "#f7c6c7"}, {"lilac", "#c9d3f2"},
      {"hedge", "#3e8e41"}, {"brick", "#b5574b"}, {"rampart", "#9c968c"}, {"hull", "#f2f2ee"},
      // props
      {"red", "#e4572e"}, {"orange", "#f3a712"}, {"teal", "#29a19c"}, {"blue", "#4c6ef5"},
      {"purple", "#9b5de5"}, {"yellow", "#ffd23f"}, {"green", "#3fa34d"}, {"pink", "#f47fb0"},
      {"brown", "#8b5a2b"}, {"white", "#f2f2f2"}, {"grey", "#8c939d"}, {"black", "#2b2d33"},
      {"navy", "#2e3a6b"}, {"cream", "#f4e3c1"},
  };
  return colours;
}

// Needs the full "#rrggbb" form that paletteColour returns: pairs start at characters 1, 3 and 5,
// and std::stoi throws on a pair that does not begin with a hex digit.
std::array<int, 3> channels(const std::string& hex) {
  std::array<int, 3> c{};
  for (size_t i = 0; i < 3; ++i) c[i] = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16);
  return c;
}

std::string toHex(std::array<float, 3> c) {
  // Seven characters and the closing zero; the clamp in byte keeps each channel at two digits, so
  // the text always fits.
  char text[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c[0]), byte(c[1]), byte(c[2]));
  return text;
}

}  // namespace

std::optional<std::string> paletteColour(const std::string& word) {
  if (auto found = palette().find(word); found != palette().end()) return found->second;
  if (word.size() != 7 || word[0] != '#') return std::nullopt;
  std::string hex = "#";
  for (size_t i = 1; i < 7; ++i) {
    // The casts matter: the cctype functions are undefined for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
    hex += static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  }
  return hex;
}

// Amount 0 keeps the colour and 1 gives black: "#c8955c" by 0.2 goes from 200, 149, 92 to 160,
// 119, 74, "#a0774a".
std::string darker(const std::string& hex, float amount) {
  const auto c = channels(hex);
  std::array<float, 3> out{};
  for (size_t i = 0; i < 3; ++i) out[i] = static_cast<float>(c[i]) * (1.0f - amount);
  return toHex(out);
}

// Moves each channel by that share of its distance to 255: "#2b2d33" by 0.5 becomes "#959699".
std::string lighter(const std::string& hex, float amount) {
  const auto c = channels(hex);
  std::array<float, 3> out{};
  for (size_t i = 0; i < 3; ++i) out[i] = static_cast<float>(c[i]) + (255.0f - static_cast<float>(c[i])) * amount;
  return toHex(out);
}

}  // namespace lamplight
