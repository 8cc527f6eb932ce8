#pragma once

#include "platform/ui/Graphic.h"

#include <array>
#include <string>

namespace lamplight {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
constexpr std::array<EnumName<TextAnchor>, 9> enumNames(TextAnchor) {
  return {{{"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
           {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
           {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
           {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
           {"LowerRight", TextAnchor::LowerRight}}};
}

// A label in the system DejaVu Sans, placed in its rectangle by `alignment` and, when
// `wrap` is on, broken into lines at its width. Labels take no presses unless they
// are made raycast targets.
class Text : public Graphic {
 public:
  Text() {
    color = Color::rgb(50, 50, 50);
    raycastTarget = false;
  }

  std::string text;
  float fontSize = 24.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;

  void draw(Painter& painter, const Placement& placement, const Color& tint) const override;

  static void describe(Describer<Text>& d);
};

}  // namespace lamplight
