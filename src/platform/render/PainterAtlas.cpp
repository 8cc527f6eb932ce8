/*
 * Fills one growing bitmap with distance fields for icons and glyphs and records where each one
 * landed. The first query runs ready(), which places the icons and then ASCII in both weights;
 * glyph() bakes others on demand. Fields are computed in parallel, but place() runs only on the
 * calling thread, because it moves the shelf position, grows the bitmap and raises the revision.
 */
#include "platform/render/PainterAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

namespace lamplight {
namespace {

constexpr int kSpacing = 1;  // empty texels between entries, so filtering never bleeds

// Distance fields are slow to compute one by one and independent of each other.
template <class F>
void parallelFor(size_t count, F&& work) {
  std::atomic<size_t> next{0};
  const auto run = [&] {
    // The shared counter gives each index to exactly one thread, so work needs no lock as long as
    // call i writes only to its own slot.
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  // hardware_concurrency() may return 0, hence the floor of 1. The calling thread counts as one of
  // the at most 8 workers, so one thread fewer is started.
  const size_t workers = std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), 8);
  std::vector<std::thread> threads;
  for (size_t t = 1; t < std::min(workers, count); ++t) threads.emplace_back(run);
  run();
  // The threads use next and work by reference, so they must finish before this function returns.
  for (std::thread& t : threads) t.join();
}

}  // namespace

PainterAtlas::PainterAtlas() = default;

void PainterAtlas::ready() {
  if (ready_) return;
  ready_ = true;
  std::vector<Field> icons(static_cast<size_t>(Icon::Count));
  parallelFor(icons.size(), [&](size_t i) { icons[i] = iconField(static_cast<Icon>(i)); });
  for (size_t i = 0; i < icons.size(); ++i) icons_[i] = place(icons[i]);
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const Font& font = Font::standard(weight);
    std::vector<int> ascii{0};  // the "missing" box stands in for unknown codepoints
    for (char32_t c = 32; c < 127; ++c) ascii.push_back(font.glyphIndex(c));
    bake(weight, ascii);
  }
}

const PainterAtlas::Entry& PainterAtlas::glyph(FontWeight weight, int glyphIndex) {
  ready();
  std::vector<int>& table = slots(weight);
  if (glyphIndex < 0) glyphIndex = 0;
  if (glyphIndex >= static_cast<int>(table.size()) || table[glyphIndex] < 0) bake(weight, {glyphIndex});
  // The reference holds only until another glyph is baked, because adding to glyphs_ may move its
  // entries.
  return glyphs_[table[glyphIndex]];
}

void PainterAtlas::bake(FontWeight weight, const std::vector<int>& glyphIndices) {
  const Font& font = Font::standard(weight);
  std::vector<Field> fields(glyphIndices.size());
  parallelFor(fields.size(), [&](size_t i) {
    GlyphField g = font.distanceField(glyphIndices[i], kBakeSize, kPadding);
    fields[i] = {g.width, g.height, glm::vec2(g.offsetX, g.offsetY), std::move(g.pixels)};
  });
  // Tallest first packs the shelves tighter.
  std::vector<size_t> order(fields.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fields[a].height > fields[b].height; });
  std::vector<int>& table = slots(weight);
  for (size_t i : order) {
    const int index = glyphIndices[i];
    if (index >= static_cast<int>(table.size())) table.resize(index + 1, -1);
    // Several characters can share a glyph index, such as the missing box at 0, so repeats in the
    // list are placed once.
    if (table[index] >= 0) continue;
    // The entry's index is the size before the push on the next line, so the two must stay
    // together.
    table[index] = static_cast<int>(glyphs_.size());
    glyphs_.push_back(place(fields[i]));
  }
}

PainterAtlas::Field PainterAtlas::iconField(Icon icon) {
  const int side = kIconCell + 2 * kPadding;
  Field field{side, side, glm::vec2(0.0f), std::vector<uint8_t>(static_cast<size_t>(side * side))};
  const float half = kIconCell * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Texel centres to icon units, y up.
      const glm::vec2 p((x + 0.5f - side * 0.5f) / half, (side * 0.5f - y - 0.5f) / half);
      const float texels = iconDistance(icon, p) * half;
      // The outline is stored as 128 and the inside is higher. One texel inside gives 154, while 5
      // texels outside reach 0 and 5 inside are capped at 255.
      const long value = std::lround(128.0f - texels * (128.0f / kPadding));
      field.pixels[y * side + x] = static_cast<uint8_t>(std::clamp(value, 0L, 255L));
    }
  return field;
}

PainterAtlas::Entry PainterAtlas::place(const Field& field) {
  // A field that would cross the right edge opens a new shelf below the tallest field of the
  // current one.
  if (shelf_.x + field.width + kSpacing > kWidth) {
    shelf_ = {0, shelf_.y + shelfHeight_ + kSpacing};
    shelfHeight_ = 0;
  }
  const glm::ivec2 at = shelf_;
  shelf_.x += field.width + kSpacing;
  shelfHeight_ = std::max(shelfHeight_, field.height);
  const int bottom = at.y + field.height;
  if (bottom > height_) {
    // The height starts at 256 and doubles until the field fits, so a bottom of 300 gives 512.
    // With the width fixed, growing only appends rows and placed entries keep their coordinates.
    height_ = std::max(height_, 256);
    while (height_ < bottom) height_ *= 2;
    pixels_.resize(static_cast<size_t>(kWidth * height_), 0);
  }
  for (int y = 0; y < field.height; ++y)
    std::copy_n(field.pixels.begin() + y * field.width, field.width, pixels_.begin() + (at.y + y) * kWidth + at.x);
  ++revision_;
  return {glm::vec4(at.x, at.y, at.x + field.width, at.y + field.height), field.offset};
}

}  // namespace lamplight
