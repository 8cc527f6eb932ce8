#include "platform/anim/detail/AnimatorMoveHook.h"

#include "platform/core/Component.h"

namespace lamplight {

namespace {

using Hook = void (*)(Component*);

// g++ resolves a bound virtual member to the function the object's type would run
// (its documented "bound member function" extension); comparing that with the base
// class's do-nothing hook tells whether the type overrides it, which C++ alone
// cannot ask of an object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
Hook resolved(Component& component) { return reinterpret_cast<Hook>(component.*(&Component::onAnimatorMove)); }
#pragma GCC diagnostic pop

struct PlainComponent final : Component {};

}  // namespace

bool overridesAnimatorMove(Component& component) {
  static const Hook plain = [] {
    PlainComponent base;
    return resolved(base);
  }();
  return resolved(component) != plain;
}

}  // namespace lamplight
