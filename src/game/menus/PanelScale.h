#pragma once

#include "platform/tween/TweenHandle.h"

namespace lamplight {

class Object;

// Scales a panel uniformly to `to`. A panel has one scale tween at a time: a new one
// ends the running one first, so a close still in flight can no longer finish (and
// hide the background) under a panel opened again meanwhile.
TweenHandle scalePanel(Object& panel, float to, float seconds);

}  // namespace lamplight
