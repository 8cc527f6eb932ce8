#pragma once

namespace lamplight {

// Easing curves for tweens.
enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};

// Eased progress for linear progress t: exactly 0 at t <= 0 and exactly 1 at t >= 1
// (back and elastic curves leave [0, 1] in between).
float ease(Ease curve, float t);

}  // namespace lamplight
