/*
 * Draws a label through the painter, scaling its font from canvas units to screen pixels, and
 * lists its fields for scene loading.
 */
#include "platform/ui/Text.h"

#include "platform/render/Painter.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Layout.h"

namespace lamplight {

void Text::draw(Painter& painter, const Placement& placement, const Color& tint) const {
  const Rect r = placement.screenRect();
  const Color shown = color * tint;
  if (text.empty() || shown.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const int anchor = static_cast<int>(alignment);
  TextStyle style;
  style.size = fontSize * placement.unitScale();
  style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
  // TextAnchor runs row by row, three to a row, so its order matters: MiddleRight is 5, giving
  // column 5 % 3 = 2 and row 5 / 3 = 1.
  style.align = static_cast<TextAlign>(anchor % 3);
  style.vertical = static_cast<VerticalAlign>(anchor / 3);
  style.wrap = wrap;
  painter.text(text, r, style, Brush(shown));
}

void Text::describe(Describer<Text>& d) {
  describeBase(d);
  d.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
  d.field("bold", &Text::bold).field("wrap", &Text::wrap);
}

}  // namespace lamplight
