#pragma once

namespace lamplight {

class Component;

// True when the component's type overrides Component::onAnimatorMove: such a
// component takes the root motion, and the animator leaves the transform alone.
bool overridesAnimatorMove(Component& component);

}  // namespace lamplight
