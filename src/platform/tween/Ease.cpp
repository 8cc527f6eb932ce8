/*
 * Maps a tween's linear progress to eased progress using tweeny's curves. ease() settles both ends
 * itself and passes what lies between to eased(), which picks the curve. For example, QuadIn at
 * 0.5 gives 0.25 and QuadOut at 0.5 gives 0.75.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

namespace lamplight {

namespace {

// A template because each tweeny curve has its own type. Running from 0 to 1 makes the result a
// plain factor that callers can apply to a value of any kind.
template <class Curve>
float run(const Curve& curve, float t) {
  return curve.template run<float>(t, 0.0f, 1.0f);
}

float eased(Ease curve, float t) {
  using E = tweeny::easing;
  // Without a default label, compilers can warn when a curve is added to Ease but not here.
  switch (curve) {
    case Ease::Linear: return run(E::linear, t);
    case Ease::QuadIn: return run(E::quadraticIn, t);
    case Ease::QuadOut: return run(E::quadraticOut, t);
    case Ease::QuadInOut: return run(E::quadraticInOut, t);
    case Ease::CubicIn: return run(E::cubicIn, t);
    case Ease::CubicOut: return run(E::cubicOut, t);
    case Ease::CubicInOut: return run(E::cubicInOut, t);
    case Ease::QuartIn: return run(E::quarticIn, t);
    case Ease::QuartOut: return run(E::quarticOut, t);
    case Ease::QuartInOut: return run(E::quarticInOut, t);
    case Ease::SineIn: return run(E::sinusoidalIn, t);
    case Ease::SineOut: return run(E::sinusoidalOut, t);
    case Ease::SineInOut: return run(E::sinusoidalInOut, t);
    case Ease::ExpoIn: return run(E::exponentialIn, t);
    case Ease::ExpoOut: return run(E::exponentialOut, t);
    case Ease::ExpoInOut: return run(E::exponentialInOut, t);
    case Ease::BackIn: return run(E::backIn, t);
    case Ease::BackOut: return run(E::backOut, t);
    case Ease::BackInOut: return run(E::backInOut, t);
    case Ease::ElasticIn: return run(E::elasticIn, t);
    case Ease::ElasticOut: return run(E::elasticOut, t);
    case Ease::ElasticInOut: return run(E::elasticInOut, t);
    case Ease::BounceIn: return run(E::bounceIn, t);
    case Ease::BounceOut: return run(E::bounceOut, t);
    case Ease::BounceInOut: return run(E::bounceInOut, t);
  }
  // Reached only by a value that matches no enumerator, which then behaves as linear.
  return t;
}

}  // namespace

float ease(Ease curve, float t) {
  // The curves are run from 0 to 1 and the ends pinned: several of them land a
  // rounding error away from their end, and a tween must finish exactly on its value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return eased(curve, t);
}

}  // namespace lamplight
