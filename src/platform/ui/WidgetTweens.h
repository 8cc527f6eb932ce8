#pragma once

#include "platform/tween/TweenHandle.h"

#include <glm/vec2.hpp>

namespace lamplight {

class Graphic;
class Image;
class RectTransform;

// Widget tweens on the engine's Tweens service, bound to the widget's lifetime. The
// start value is read when the tween first runs (after any delay), and each pass of
// a loop starts again from it.
TweenHandle tweenFill(Image& image, float to, float seconds);
// The colour's alpha of an image, raw image or text.
TweenHandle tweenAlpha(Graphic& graphic, float to, float seconds);
// Moves a widget within its anchors, as panels slide in and out.
TweenHandle tweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float seconds);

}  // namespace lamplight
