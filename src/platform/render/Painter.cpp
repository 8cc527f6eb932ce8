/*
 * Turns drawing calls into quads of four vertices, appended in call order to one geometry buffer.
 * The shape methods choose a quad's corners, texture coordinates and shape numbers; add() then
 * applies the rotation, colour, fill and current clip and assigns the quad to a batch. No pixels
 * are produced here, as each vertex carries the numbers needed to shade its shape. The clip is
 * copied into the vertices, so pushClip() and popClip() affect only later drawing, and clear()
 * also drops clips still on the stack.
 */
#include "platform/render/Painter.h"

#include "platform/render/PainterAtlas.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lamplight {
namespace {

constexpr float kAntialias = 1.0f;  // pixels of room around shapes for their soft edge

uint32_t pack(const Color& c) {
  // Clamping first makes channels outside 0..1 saturate instead of spilling into the neighbouring
  // byte; 0.5 becomes 128.
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

glm::vec4 noClip() {
  // Bounds this large let unclipped quads use the same vertex field as clipped ones, with no
  // separate flag.
  constexpr float big = std::numeric_limits<float>::max();
  return {-big, -big, big, big};
}

}  // namespace

// A rectangle in its own frame around `pivot`, turned by the brush's rotation.
struct Painter::Quad {
  glm::vec2 pivot{0.0f};
  glm::vec2 min{0.0f}, max{0.0f};  // corners relative to the pivot
  glm::vec2 uv0{0.0f}, uv1{0.0f};  // at min and at max
  glm::vec4 shape{0.0f};
  PaintKind kind = PaintKind::Box;
};

Painter::Painter(PainterAtlas& atlas) : atlas_(atlas) {}

void Painter::clear() {
  geometry_.vertices.clear();
  geometry_.batches.clear();
  clips_.clear();
}

void Painter::rect(const Rect& r, const Brush& brush) { roundedRect(r, 0.0f, brush); }

void Painter::roundedRect(const Rect& r, float radius, const Brush& brush, float outline) {
  const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
  // The radius stops at half the shorter side: a 100 by 40 rectangle allows at most 20, which
  // turns its short ends into half circles.
  const float corner = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // The quad reaches one pixel past the rectangle on each side while the shape keeps the true half
  // size, leaving the soft edge room to fade.
  add({r.center(), -half - kAntialias, half + kAntialias, {}, {}, {half, corner, std::max(outline, 0.0f)}, PaintKind::Box},
      brush);
}

// A thickness of 0 means a filled disc, just as an outline of 0 means a filled rectangle.
void Painter::circle(glm::vec2 centre, float radius, const Brush& brush) { ring(centre, radius, 0.0f, brush); }

void Painter::ring(glm::vec2 centre, float radius, float thickness, const Brush& brush) {
  const glm::vec2 half(radius);
  add({centre, -half - kAntialias, half + kAntialias, {}, {}, {half, radius, std::max(thickness, 0.0f)}, PaintKind::Disc},
      brush);
}

void Painter::icon(Icon icon, const Rect& r, const Brush& brush) {
  const PainterAtlas::Entry& entry = atlas_.icon(icon);
  const float core = std::min(r.width, r.height) * 0.5f;
  // The cell's padding lies outside the icon's square.
  const float margin = PainterAtlas::iconMargin();
  // Enlarging the quad by the padding's share keeps the symbol itself at the requested size: with
  // 5 of 74 texels as padding per side, a core of 32 pixels gives a half of 37.
  const float half = core / (1.0f - 2.0f * margin);
  add({r.center(), glm::vec2(-half), glm::vec2(half), {entry.texels.x, entry.texels.y}, {entry.texels.z, entry.texels.w},
       {core, core, 0.0f, 0.0f}, PaintKind::Field},
      brush);
}

void Painter::image(const Rect& r, RenderTextureId texture, const Brush& brush) {
  const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
  // Textures keep GL's rows, bottom first.
  add({r.center(), -half, half, {0.0f, 1.0f}, {1.0f, 0.0f}, {half, 0.0f, 0.0f}, PaintKind::Image}, brush, texture);
}

void Painter::text(std::string_view text, const Rect& box, const TextStyle& style, const Brush& brush) {
  layoutText(text, style, box.width, layout_);
  const float scale = style.size / PainterAtlas::kBakeSize;
  // Negative when the text is taller than its box. With a box of 20 and text of 30, slack is -10,
  // so Middle starts 5 pixels above the box and Bottom 10.
  const float slack = box.height - layout_.size.y;
  const float top = style.vertical == VerticalAlign::Top ? 0.0f
                    : style.vertical == VerticalAlign::Middle ? slack * 0.5f : slack;
  // All glyphs share the box's centre as pivot, so a rotated text turns as one block instead of
  // letter by letter.
  const glm::vec2 pivot = box.center();
  // Only colour and rotation are carried over, which leaves the fill at None for every glyph.
  Brush plain(brush.color);
  plain.rotation = brush.rotation;
  for (const TextLine& line : layout_.lines) {
    const float room = box.width - line.width;
    const float left = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? room * 0.5f : room;
    // Whole pixels keep small text from smearing across texel boundaries.
    const glm::vec2 start = glm::round(glm::vec2(box.x + left, box.y + top));
    for (size_t g = line.first; g < line.first + line.count; ++g) {
      const PainterAtlas::Entry& entry = atlas_.glyph(style.weight, layout_.glyphs[g].glyph);
      const glm::vec2 texels(entry.texels.z - entry.texels.x, entry.texels.w - entry.texels.y);
      // A glyph with an empty field needs no quad; the gap it leaves is already in the pen
      // positions of the layout.
      if (texels.x <= 0.0f || texels.y <= 0.0f) continue;
      const glm::vec2 pen = start + glm::vec2(layout_.glyphs[g].pen.x, std::round(layout_.glyphs[g].pen.y));
      // Offsets are stored at the bake size, so text of size 20 halves them. Subracting the pivot
      // gives the corner relative to it, as Quad expects.
      const glm::vec2 min = pen + entry.offset * scale - pivot;
      add({pivot, min, min + texels * scale, {entry.texels.x, entry.texels.y}, {entry.texels.z, entry.texels.w},
           glm::vec4(0.0f), PaintKind::Field},
          plain);
    }
  }
}

void Painter::pushClip(const Rect& r) {
  glm::vec4 clip(r.x, r.y, r.x + r.width, r.y + r.height);
  if (!clips_.empty()) {
    const glm::vec4& outer = clips_.back();
    // Intersecting with the top entry is enough, since it already holds the intersection of
    // everything below it. Disjoint rectangles leave a minimum beyond its maximum, which encloses
    // nothing.
    clip = {std::max(clip.x, outer.x), std::max(clip.y, outer.y), std::min(clip.z, outer.z), std::min(clip.w, outer.w)};
  }
  clips_.push_back(clip);
}

void Painter::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Painter::add(const Quad& q, const Brush& brush, RenderTextureId image) {
  std::vector<PainterBatch>& batches = geometry_.batches;
  const size_t quad = geometry_.vertices.size() / 4;
  // A batch may mix quads without an image and quads of one image; only a second, different image
  // splits it. A rectangle, image A, text and image B make two batches, of three quads and one.
  const bool fits = !batches.empty() && (!image || !batches.back().image || batches.back().image == image);
  if (!fits) batches.push_back({quad, 0, {}});
  // A batch begun by plain shapes takes on the first image that joins it.
  if (image) batches.back().image = image;
  ++batches.back().quadCount;

  const float angle = glm::radians(brush.rotation);
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec4 mode(static_cast<float>(q.kind), static_cast<float>(brush.fill), brush.fillAmount, 0.0f);
  const glm::vec4 clip = clips_.empty() ? noClip() : clips_.back();
  const uint32_t color = pack(brush.color);
  const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
  const glm::vec2 uvs[4] = {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 p = corners[k];
    // Counter-clockwise on screen, where y points down.
    const glm::vec2 turned(p.x * c + p.y * s, -p.x * s + p.y * c);
    // A rotation of 90 degrees takes the corner (1, 0) to (0, -1), which is up on screen. The
    // unturned p is stored beside it so that the shape can be evaluated in its own frame.
    geometry_.vertices.push_back({q.pivot + turned, p, uvs[k], color, q.shape, mode, clip});
  }
}

}  // namespace lamplight
