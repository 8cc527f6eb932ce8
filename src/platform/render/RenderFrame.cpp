/*
 * Filters a frame's items by camera layer; the returned pointers are good only while frame.items
 * stays unchanged.
 */
#include "platform/render/RenderFrame.h"

namespace lamplight {

std::vector<const DrawItem*> itemsSeenBy(const RenderFrame& frame, const CameraView& camera) {
  std::vector<const DrawItem*> seen;
  for (const DrawItem& item : frame.items)
    if (sees(camera, item.layer)) seen.push_back(&item);
  return seen;
}

}  // namespace lamplight
