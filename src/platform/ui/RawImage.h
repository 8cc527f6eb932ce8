#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace lamplight {

// Shows what a camera draws into its render texture (the mini-map, the drone view),
// stretched over the rectangle and tinted by `color`. Nothing shows while the
// camera is missing or draws into the window.
class RawImage : public Graphic {
 public:
  Ref<Camera> source;

  void draw(Painter& painter, const Placement& placement, const Color& tint) const override;

  static void describe(Describer<RawImage>& d);
};

}  // namespace lamplight
