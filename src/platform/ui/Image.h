#pragma once

#include "platform/render/Icon.h"
#include "platform/render/Painter.h"
#include "platform/ui/Graphic.h"

#include <array>

namespace lamplight {

enum class ImageShape { Rect, RoundedRect, Circle, Ring, Icon };
constexpr std::array<EnumName<ImageShape>, 5> enumNames(ImageShape) {
  return {{{"Rect", ImageShape::Rect},
           {"RoundedRect", ImageShape::RoundedRect},
           {"Circle", ImageShape::Circle},
           {"Ring", ImageShape::Ring},
           {"Icon", ImageShape::Icon}}};
}

// A flat shape or one of the painter's icons, filling its rectangle (a circle or
// ring takes the largest one that fits). `fillAmount` shows part of it: from the
// left, or clockwise from the top. A shadow colour with alpha draws a soft drop
// shadow of the shape (rectangles and circles) `shadowOffset` units below it.
class Image : public Graphic {
 public:
  ImageShape shape = ImageShape::Rect;
  Icon icon = Icon::Lock;
  float cornerRadius = 12.0f;   // canvas units, for RoundedRect
  float ringThickness = 8.0f;   // canvas units, for Ring
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  float shadowOffset = 8.0f;  // canvas units

  void draw(Painter& painter, const Placement& placement, const Color& tint) const override;

  static void describe(Describer<Image>& d);
};

}  // namespace lamplight
