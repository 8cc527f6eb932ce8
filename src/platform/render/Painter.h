#pragma once

#include "platform/core/Color.h"
#include "platform/render/Icon.h"
#include "platform/render/Ids.h"
#include "platform/render/PainterGeometry.h"
#include "platform/render/TextLayout.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace lamplight {

class PainterAtlas;

// Screen pixels from the window's top-left, y down.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

enum class FillMethod {
  None,
  Horizontal,  // from the left edge
  Radial       // clockwise from the top
};

// How a shape is drawn: colour with alpha, how much of it shows, and its turn.
struct Brush {
  Color color;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  float rotation = 0.0f;    // degrees counter-clockwise about the shape's centre

  Brush() = default;
  Brush(Color c) : color(c) {}  // NOLINT: a plain colour is the common brush
  Brush(Color c, FillMethod method, float amount) : color(c), fill(method), fillAmount(amount) {}
};

// The 2D layer drawn over every camera: records shapes, icons, images and text in
// painting order, batched into as few draw calls as the images allow. Needs no GL
// itself; the renderer draws what it recorded and clears it each frame.
class Painter {
 public:
  explicit Painter(PainterAtlas& atlas);

  void rect(const Rect& r, const Brush& brush);
  // With `outline` above 0, only a border that wide, inside the rectangle.
  void roundedRect(const Rect& r, float radius, const Brush& brush, float outline = 0.0f);
  void circle(glm::vec2 centre, float radius, const Brush& brush);
  // `radius` reaches the outer edge; the band is `thickness` wide inside it.
  void ring(glm::vec2 centre, float radius, float thickness, const Brush& brush);
  // Drawn in the largest square centred in `r`.
  void icon(Icon icon, const Rect& r, const Brush& brush);
  // A render texture, stretched over `r`, tinted by the brush's colour.
  void image(const Rect& r, RenderTextureId texture, const Brush& brush = {});
  // Placed in `box` by the style's alignment; wraps at the box's width when the
  // style wraps. Fill amounts do not apply to text.
  void text(std::string_view text, const Rect& box, const TextStyle& style, const Brush& brush);

  // Later drawing shows only inside the intersection of every pushed rectangle.
  void pushClip(const Rect& r);
  void popClip();

  const PainterGeometry& geometry() const { return geometry_; }
  void clear();

 private:
  struct Quad;
  void add(const Quad& quad, const Brush& brush, RenderTextureId image = {});

  PainterAtlas& atlas_;
  PainterGeometry geometry_;
  std::vector<glm::vec4> clips_;
  TextLayout layout_;
};

}  // namespace lamplight
