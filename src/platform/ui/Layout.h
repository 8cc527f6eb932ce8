#pragma once

#include "platform/render/Painter.h"

#include <glm/vec2.hpp>

namespace lamplight {

class Object;

// A rectangle in canvas units, y up.
struct CanvasRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
};

// Where one object of a canvas lies: its rectangle in its parent's canvas units, and
// the map from those units to window pixels (screen = offset + scale * unit), which
// carries the scales of the object and its parents and the flip to y down.
struct Placement {
  CanvasRect rect;
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
  float rotation = 0.0f;  // degrees counter-clockwise, the object's own z turn

  Rect screenRect() const;
  // Canvas units to pixels, for sizes that do not stretch (fonts, radii).
  float unitScale() const;
};

// Window pixels at the screen's edges that a notch, rounded corners or the system's
// bars may hide.
struct SafeArea {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // The screen less the insets, in window pixels (y down).
  Rect within(glm::vec2 screenSize) const;
};

// A canvas's root rectangle: the window less its safe-area insets, at the scale that
// fits the reference size into what is left.
Placement canvasPlacement(glm::vec2 screenSize, const SafeArea& safeArea = {});
// A child object inside its parent's placement, by its RectTransform if it has one.
Placement placeChild(const Placement& parent, const Object& child);

}  // namespace lamplight
