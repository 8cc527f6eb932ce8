#pragma once

#include "platform/render/Font.h"

#include <glm/vec2.hpp>

#include <limits>
#include <string_view>
#include <vector>

namespace lamplight {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24.0f;  // em size in pixels
  FontWeight weight = FontWeight::Regular;
  TextAlign align = TextAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = false;          // break lines to fit the box's width
  float lineSpacing = 1.0f;   // times the font's line height
};

struct PlacedGlyph {
  int glyph = 0;
  glm::vec2 pen{0.0f};  // baseline position, from the layout's top-left, y down
};

struct TextLine {
  size_t first = 0, count = 0;  // into TextLayout::glyphs
  float width = 0.0f;
};

// Text broken into lines and placed left-aligned from the top-left; alignment within
// a box is applied by whoever draws it.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // widest line by the lines' total height
};

inline constexpr float kUnlimitedWidth = std::numeric_limits<float>::infinity();

// UTF-8 in; malformed bytes read as U+FFFD. Lines break at '\n' and, when the style
// wraps, before the word that would pass maxWidth (a word wider than a whole line is
// split where it must be). Reuses `out`'s storage.
void layoutText(std::string_view text, const TextStyle& style, float maxWidth, TextLayout& out);

glm::vec2 measureText(std::string_view text, const TextStyle& style, float maxWidth = kUnlimitedWidth);

}  // namespace lamplight
