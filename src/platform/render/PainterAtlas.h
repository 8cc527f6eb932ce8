#pragma once

#include "platform/render/Font.h"
#include "platform/render/Icon.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace lamplight {

// One single-channel texture of distance fields for everything the painter draws
// from an image: glyphs of both weights and the icons. Built on the CPU: ASCII and
// the icons the first time anything is asked of it (a run that never draws, as a
// headless one, never pays for them), any other glyph the first time it is asked for.
class PainterAtlas {
 public:
  // Glyphs are baked at this em size; the fields keep them crisp well beyond it.
  static constexpr float kBakeSize = 40.0f;
  static constexpr int kPadding = 5;  // texels of distance around each field
  static constexpr int kWidth = 1024;

  struct Entry {
    glm::vec4 texels{0.0f};  // x0, y0, x1, y1 in atlas texels
    glm::vec2 offset{0.0f};  // of the top-left from the pen at the bake size, y down
  };

  PainterAtlas();

  int width() const { return kWidth; }
  int height() {
    ready();
    return height_;
  }
  const std::vector<uint8_t>& pixels() {
    ready();
    return pixels_;
  }

  const Entry& glyph(FontWeight weight, int glyphIndex);
  // The icon's square cell, padding included.
  const Entry& icon(Icon icon) {
    ready();
    return icons_[static_cast<size_t>(icon)];
  }
  // How much of an icon's cell, per side, is padding.
  static constexpr float iconMargin() { return float(kPadding) / float(kIconCell + 2 * kPadding); }

  // Grows whenever an entry is added, so a GPU copy knows when to refresh.
  uint64_t revision() {
    ready();
    return revision_;
  }

 private:
  static constexpr int kIconCell = 64;

  struct Field {
    int width = 0, height = 0;
    glm::vec2 offset{0.0f};
    std::vector<uint8_t> pixels;
  };

  // The icons and both weights' ASCII, once.
  void ready();
  void bake(FontWeight weight, const std::vector<int>& glyphIndices);
  static Field iconField(Icon icon);
  Entry place(const Field& field);
  std::vector<int>& slots(FontWeight weight) { return slots_[weight == FontWeight::Bold ? 1 : 0]; }

  bool ready_ = false;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  glm::ivec2 shelf_{0, 0};
  int shelfHeight_ = 0;
  uint64_t revision_ = 0;
  std::array<std::vector<int>, 2> slots_;  // glyph index to entry, -1 until baked
  std::vector<Entry> glyphs_;
  std::array<Entry, static_cast<size_t>(Icon::Count)> icons_{};
};

}  // namespace lamplight
