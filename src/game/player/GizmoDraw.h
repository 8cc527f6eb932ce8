#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Marks a point of a level (a spawn, a hide point) for whoever edits the level: a
// solid cube of edge `size` in `gizmoColor`. The game has no editor view, so nothing
// ever draws it: the marker lives in the level file only, for the file's reader and
// its tools.
class GizmoDraw : public Component {
 public:
  Color gizmoColor;
  float size = 0.2f;

  static void describe(Describer<GizmoDraw>& d);
};

}  // namespace lamplight
