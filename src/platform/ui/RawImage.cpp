/*
 * Paints a camera's render texture over the widget's rectangle. The texture is looked up anew at
 * each draw, so a change of camera or target shows at the next one; without a texture or area,
 * nothing is painted.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Painter.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Layout.h"

namespace lamplight {

void RawImage::draw(Painter& painter, const Placement& placement, const Color& tint) const {
  Camera* camera = source.get();
  const RenderTextureId texture = camera ? camera->renderTexture() : RenderTextureId{};
  const Rect r = placement.screenRect();
  if (!texture || r.width <= 0.0f || r.height <= 0.0f) return;
  painter.image(r, texture, Brush(color * tint));
}

void RawImage::describe(Describer<RawImage>& d) {
  describeBase(d);
  d.field("source", &RawImage::source);
}

}  // namespace lamplight
