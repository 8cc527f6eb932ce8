#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class Painter;
struct Placement;

// Something a canvas draws: images, raw images and text. A raycast target takes the
// pointer at its rectangle: it passes a press to the control it belongs to (on its
// own object or a parent's) and covers whatever lies under it.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  // `tint` comes from a button on the same object and multiplies `color`.
  virtual void draw(Painter& painter, const Placement& placement, const Color& tint) const = 0;

  template <class T>
  static void describeBase(Describer<T>& d) {
    d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace lamplight
