/*
 * Exposes the layout fields to scene data and answers where the widget lies on screen. The
 * position is asked of the ui service on each call, and a missing service or placement gives a
 * default rectangle.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Ui.h"

namespace lamplight {

void RectTransform::describe(Describer<RectTransform>& d) {
  d.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
  d.field("pivot", &RectTransform::pivot).field("sizeDelta", &RectTransform::sizeDelta);
  d.field("anchoredPosition", &RectTransform::anchoredPosition);
}

Rect RectTransform::screenRect() const {
  const Ui* ui = engine().findService<Ui>();
  const auto placed = ui ? ui->placementOf(object()) : std::nullopt;
  return placed ? placed->screenRect() : Rect{};
}

}  // namespace lamplight
