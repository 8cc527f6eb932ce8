#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lamplight {

enum class FontWeight { Regular, Bold };

// A glyph as a signed distance field: 128 on the outline, larger inside, falling by
// 128 / padding per pixel, so it scales to any size without blurring.
struct GlyphField {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // of the top-left texel from the pen position, y down
  std::vector<uint8_t> pixels;
};

// One TrueType face: metrics, kerning and distance fields. Needs no GL, so headless
// runs measure text exactly as the window draws it. Sizes are em sizes in pixels.
class Font {
 public:
  // Throws std::runtime_error naming the file when it is missing or not a font.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The system DejaVu Sans, loaded on first use and kept for the whole run.
  static const Font& standard(FontWeight weight);

  const std::string& path() const { return path_; }
  float ascent(float size) const;   // above the baseline, positive
  float descent(float size) const;  // below the baseline, negative
  // Baseline to baseline.
  float lineHeight(float size) const;

  // 0 (the font's "missing" box) for codepoints the font lacks.
  int glyphIndex(char32_t codepoint) const;
  float advance(int glyph, float size) const;
  float kerning(int left, int right, float size) const;
  GlyphField distanceField(int glyph, float size, int padding) const;

 private:
  struct Face;
  std::string path_;
  std::unique_ptr<Face> face_;
};

}  // namespace lamplight
