/*
 * Loads a TrueType file through stb_truetype and answers text measurements and glyph distance
 * fields from it. The constructor reads the whole file and fills tables of advances and low
 * codepoints; kerning between those glyphs is cached as it is asked for. Values are kept in font
 * units and scaled by unitsToEm * size on the way out, so one Font serves all sizes.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <stdexcept>

namespace lamplight {
namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Codepoints below this get their glyph, advance and kerning looked up once; the
// game's texts are almost all in this range.
constexpr int kCachedCodepoints = 256;
// Marks a pair not looked up yet; 0 would not do, as it is a common real kerning value.
constexpr int16_t kUnknownKerning = INT16_MIN;

}  // namespace

struct Font::Face {
  // info points into these bytes, so they must stay unchanged as long as the face is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitsToEm = 0.0f;  // scale for a 1 px em
  int ascent = 0, descent = 0, lineGap = 0;
  std::array<int, kCachedCodepoints> latinGlyphs{};
  std::vector<int> advances;  // by glyph index, font units
  // Pair kerning by glyph index, filled lazily for the glyphs of cached codepoints.
  mutable std::vector<int16_t> kerningPairs;
  // Slots keep the kerning table small: its side is the number of distinct cached glyphs, not the
  // font's whole glyph count.
  std::vector<int> pairSlot;  // glyph index to row/column in kerningPairs, or -1
  int pairCount = 0;
};

Font::Font(const std::string& path) : path_(path), face_(std::make_unique<Face>()) {
  // Opened at the end, so that tellg gives the file's size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw std::runtime_error("font file " + path + " cannot be read (is fonts-dejavu-core installed?)");
  face_->data.resize(static_cast<size_t>(file.tellg()));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(face_->data.data()), static_cast<std::streamsize>(face_->data.size()));
  // The empty check comes first, as stb reads the leading bytes without knowing the length.
  if (face_->data.empty() || !stbtt_InitFont(&face_->info, face_->data.data(), stbtt_GetFontOffsetForIndex(face_->data.data(), 0)))
    throw std::runtime_error("font file " + path + " is not a TrueType font");
  Face& f = *face_;
  f.unitsToEm = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
  stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
  f.advances.resize(static_cast<size_t>(f.info.numGlyphs));
  for (int g = 0; g < f.info.numGlyphs; ++g) stbtt_GetGlyphHMetrics(&f.info, g, &f.advances[g], nullptr);
  f.pairSlot.assign(f.advances.size(), -1);
  for (int c = 0; c < kCachedCodepoints; ++c) {
    f.latinGlyphs[c] = stbtt_FindGlyphIndex(&f.info, c);
    // Several codepoints can share a glyph, such as glyph 0 for those the font lacks, so a slot is
    // handed out just the first time.
    int& slot = f.pairSlot[f.latinGlyphs[c]];
    if (slot < 0) slot = f.pairCount++;
  }
  f.kerningPairs.assign(static_cast<size_t>(f.pairCount * f.pairCount), kUnknownKerning);
}

Font::~Font() = default;

const Font& Font::standard(FontWeight weight) {
  if (weight == FontWeight::Bold) {
    static const Font bold(kDejaVuSansBold);
    return bold;
  }
  static const Font regular(kDejaVuSans);
  return regular;
}

// With 2000 units to the em, an ascent of 1500 at size 16 gives 1500 / 2000 * 16 = 12 pixels.
float Font::ascent(float size) const { return face_->ascent * face_->unitsToEm * size; }
float Font::descent(float size) const { return face_->descent * face_->unitsToEm * size; }
// descent is negative, so subtracting it adds the depth below the baseline.
float Font::lineHeight(float size) const {
  return (face_->ascent - face_->descent + face_->lineGap) * face_->unitsToEm * size;
}

int Font::glyphIndex(char32_t codepoint) const {
  if (codepoint < kCachedCodepoints) return face_->latinGlyphs[codepoint];
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float size) const {
  if (glyph < 0 || glyph >= static_cast<int>(face_->advances.size())) return 0.0f;
  return face_->advances[glyph] * face_->unitsToEm * size;
}

float Font::kerning(int left, int right, float size) const {
  const Face& f = *face_;
  const int count = static_cast<int>(f.pairSlot.size());
  if (left < 0 || right < 0 || left >= count || right >= count) return 0.0f;
  const int a = f.pairSlot[left], b = f.pairSlot[right];
  // A glyph outside the cached range has no slot, so stb is asked on each call.
  if (a < 0 || b < 0) return stbtt_GetGlyphKernAdvance(&f.info, left, right) * f.unitsToEm * size;
  // Left picks the row and right the column, since a pair kerns differently when swapped. With 200
  // slots, a = 3 and b = 5 land at 605.
  int16_t& cached = f.kerningPairs[static_cast<size_t>(a * f.pairCount + b)];
  if (cached == kUnknownKerning) cached = static_cast<int16_t>(stbtt_GetGlyphKernAdvance(&f.info, left, right));
  return cached * f.unitsToEm * size;
}

GlyphField Font::distanceField(int glyph, float size, int padding) const {
  GlyphField field;
  // The value falls to 0 exactly at the padding's edge: padding 4 gives 32 per pixel. Padding must
  // be above zero.
  const float pixelsPerDistance = 128.0f / static_cast<float>(padding);
  unsigned char* pixels = stbtt_GetGlyphSDF(&face_->info, face_->unitsToEm * size, glyph, padding, 128,
                                            pixelsPerDistance, &field.width, &field.height, &field.offsetX,
                                            &field.offsetY);
  // Glyphs without an outline, such as the space, give no bitmap and so an empty field.
  if (!pixels) return {};
  field.pixels.assign(pixels, pixels + field.width * field.height);
  stbtt_FreeSDF(pixels, nullptr);
  return field;
}

}  // namespace lamplight
