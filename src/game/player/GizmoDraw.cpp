/*
 * Exposes the marker's colour and edge length to the scene description, without any per-frame
 * work.
 */
#include "game/player/GizmoDraw.h"

#include "platform/scene_io/Describe.h"

namespace lamplight {

void GizmoDraw::describe(Describer<GizmoDraw>& d) {
  d.field("gizmoColor", &GizmoDraw::gizmoColor).field("size", &GizmoDraw::size);
}

}  // namespace lamplight
