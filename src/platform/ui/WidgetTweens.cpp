#include "platform/ui/WidgetTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include <memory>
#include <optional>

namespace lamplight {
namespace {

// Tweens `*value` from whatever it holds when the tween first writes, to `to`.
// The component owns `value`, and the tween service writes only while it lives.
template <class T>
TweenHandle tweenField(Component& owner, T* value, T to, float seconds) {
  auto from = std::make_shared<std::optional<T>>();
  return owner.engine().service<Tweens>().value(owner, 0.0f, 1.0f, seconds, [value, to, from](float t) {
    if (!*from) *from = *value;
    *value = t == 1.0f ? to : glm::mix(**from, to, t);  // the end value exactly
  });
}

}  // namespace

TweenHandle tweenFill(Image& image, float to, float seconds) {
  return tweenField(image, &image.fillAmount, to, seconds);
}

TweenHandle tweenAlpha(Graphic& graphic, float to, float seconds) {
  return tweenField(graphic, &graphic.color.a, to, seconds);
}

TweenHandle tweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float seconds) {
  return tweenField(rect, &rect.anchoredPosition, to, seconds);
}

}  // namespace lamplight
