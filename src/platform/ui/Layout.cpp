/*
 * Computes where canvas objects lie on screen. The root placement comes from the window and its
 * safe area, and each child is derived from its parent's finished placement, so a tree must be
 * walked from the top down.
 */
#include "platform/ui/Layout.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

Rect Placement::screenRect() const {
  // The root's y scale is negative, which swaps the corners' order, so they are sorted to keep
  // width and height from going negative.
  const glm::vec2 a = offset + scale * rect.min;
  const glm::vec2 b = offset + scale * rect.max;
  const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

float Placement::unitScale() const { return std::min(std::abs(scale.x), std::abs(scale.y)); }

Rect SafeArea::within(glm::vec2 screenSize) const {
  return {left, top, std::max(screenSize.x - left - right, 0.0f), std::max(screenSize.y - top - bottom, 0.0f)};
}

Placement canvasPlacement(glm::vec2 screenSize, const SafeArea& safeArea) {
  const Rect safe = safeArea.within(screenSize);
  const float k = Canvas::scaleFor({safe.width, safe.height});
  Placement root;
  root.rect = {{0.0f, 0.0f}, glm::vec2(safe.width, safe.height) / k};
  root.offset = {safe.x, safe.y + safe.height};  // y up in canvas units, y down on screen
  root.scale = {k, -k};
  return root;
}

Placement placeChild(const Placement& parent, const Object& child) {
  Placement placed = parent;
  glm::vec2 pivotPoint = (parent.rect.min + parent.rect.max) * 0.5f;
  if (const auto* rt = child.getComponent<RectTransform>()) {
    // Across a parent from 0 to 400 with anchors 0 and 1, size delta -40 and pivot 0.5, the size
    // is 360, the pivot lands at 200 and the rectangle spans 20 to 380.
    const glm::vec2 parentSize = parent.rect.size();
    const glm::vec2 anchorLow = parent.rect.min + parentSize * rt->anchorMin;
    const glm::vec2 anchorHigh = parent.rect.min + parentSize * rt->anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
    pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
    placed.rect.min = pivotPoint - size * rt->pivot;
    placed.rect.max = placed.rect.min + size;
  }
  // The object's scale works about its pivot and carries over to its children.
  const glm::vec3& localScale = child.transform().localScale();
  const glm::vec2 s{localScale.x, localScale.y};
  // This offset keeps the pivot still on screen: with parent offset 0 and scale 1, pivot 100 and
  // local scale 2 give -100, and -100 + 2 * 100 is 100 again.
  placed.offset = parent.offset + parent.scale * pivotPoint * (1.0f - s);
  placed.scale = parent.scale * s;
  const glm::quat& turn = child.transform().localRotation();
  placed.rotation = turn == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) ? 0.0f : child.transform().localEulerAngles().z;
  return placed;
}

}  // namespace lamplight
