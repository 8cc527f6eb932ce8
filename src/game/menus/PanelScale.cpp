/*
 * Replaces a panel's running scale tween with a new one, keyed by the panel's transform, and
 * returns the handle for easing and completion.
 */
#include "game/menus/PanelScale.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace lamplight {

TweenHandle scalePanel(Object& panel, float to, float seconds) {
  auto& tweens = panel.engine().service<Tweens>();
  tweens.cancel(panel.transform());
  return tweens.scale(panel.transform(), to, seconds);
}

}  // namespace lamplight
