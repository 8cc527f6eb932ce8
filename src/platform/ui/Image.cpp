/*
 * Reads an image's settings from scene data and paints it as a flat shape or icon. Icons and fill
 * methods arrive as names and are matched to their enums, an unknown name being reported with the
 * accepted ones. Drawing maps the placement to pixels, lays the soft shadow down first and then
 * puts the shape over it.
 */
#include "platform/ui/Image.h"

#include "platform/scene_io/Describe.h"
#include "platform/ui/IconField.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <string>

namespace lamplight {

void FieldReader<Icon>::read(const Json& v, Icon& out, ReadContext& c) {
  std::string name;
  readField(v, name, c);
  const auto icon = iconFromName(name);
  if (!icon) {
    std::string known;
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
      known += (i ? ", " : "") + std::string(iconName(static_cast<Icon>(i)));
    c.fail("unknown icon \"" + name + "\" (one of: " + known + ")");
  }
  out = *icon;
}

void FieldReader<FillMethod>::read(const Json& v, FillMethod& out, ReadContext& c) {
  std::string name;
  readField(v, name, c);
  if (name == "None") out = FillMethod::None;
  else if (name == "Horizontal") out = FillMethod::Horizontal;
  else if (name == "Radial") out = FillMethod::Radial;
  else c.fail("unknown fill method \"" + name + "\" (one of: None, Horizontal, Radial)");
}

void Image::describe(Describer<Image>& d) {
  describeBase(d);
  d.field("shape", &Image::shape).field("icon", &Image::icon).field("cornerRadius", &Image::cornerRadius);
  d.field("ringThickness", &Image::ringThickness).field("fillMethod", &Image::fillMethod);
  d.field("fillAmount", &Image::fillAmount).field("shadowColor", &Image::shadowColor);
  d.field("shadowOffset", &Image::shadowOffset);
}

namespace {

// Three widening layers fade the shadow's edge out instead of cutting it.
void drawShadow(Painter& painter, ImageShape shape, const Rect& r, float radius, float offset, float unit, Color color) {
  // Growth is in canvas units and each share is a part of the shadow's alpha: at 2 pixels a unit
  // and alpha 0.4, the layers widen by 0, 6 and 12 pixels with alphas 0.2, 0.12 and 0.08.
  constexpr float kGrow[] = {0.0f, 3.0f, 6.0f};
  constexpr float kShare[] = {0.5f, 0.3f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    const float grow = kGrow[i] * unit;
    // Screen y runs down, so adding the offset lowers the shadow; growing by twice the margin
    // keeps each layer centred.
    Rect layer{r.x - grow, r.y + offset * unit - grow, r.width + 2 * grow, r.height + 2 * grow};
    Color tone = color;
    tone.a *= kShare[i];
    if (shape == ImageShape::Circle) painter.circle(layer.center(), std::min(layer.width, layer.height) * 0.5f, tone);
    else if (shape == ImageShape::RoundedRect) painter.roundedRect(layer, radius + grow, tone);
    else painter.rect(layer, tone);
  }
}

}  // namespace

void Image::draw(Painter& painter, const Placement& placement, const Color& tint) const {
  const Rect r = placement.screenRect();
  Brush brush(color * tint, fillMethod, std::clamp(fillAmount, 0.0f, 1.0f));
  brush.rotation = placement.rotation;
  // An invisible or empty image stops here, before its shadow is drawn.
  if (brush.color.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const float unit = placement.unitScale();
  const float radius = std::min(r.width, r.height) * 0.5f;
  const bool casts = shape == ImageShape::Rect || shape == ImageShape::RoundedRect || shape == ImageShape::Circle;
  // The shadow's alpha is multiplied by the image's own, so both fade together: 0.5 on a
  // half-transparent image gives 0.25. Rings and icons cast none.
  if (casts && shadowColor.a > 0.0f)
    drawShadow(painter, shape, r, cornerRadius * unit, shadowOffset, unit, shadowColor.withAlpha(shadowColor.a * brush.color.a));
  switch (shape) {
    case ImageShape::Rect: painter.rect(r, brush); break;
    case ImageShape::RoundedRect: painter.roundedRect(r, cornerRadius * unit, brush); break;
    case ImageShape::Circle: painter.circle(r.center(), radius, brush); break;
    case ImageShape::Ring: painter.ring(r.center(), radius, ringThickness * unit, brush); break;
    case ImageShape::Icon: painter.icon(icon, r, brush); break;
  }
}

}  // namespace lamplight
