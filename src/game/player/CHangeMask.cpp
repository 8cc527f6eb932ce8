/*
 * Overwrites the assigned camera's whole culling mask once at start; with no camera it does
 * nothing.
 */
#include "game/player/CHangeMask.h"

#include "platform/render/Camera.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void CHangeMask::describe(Describer<CHangeMask>& d) { d.field("Cam", &CHangeMask::Cam); }

void CHangeMask::start() {
  if (Cam) Cam->cullingMask = LayerMask{kMapMask};
}

}  // namespace lamplight
