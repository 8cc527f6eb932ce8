#pragma once

#include "game/bots/ViewCone.h"

namespace lamplight {

// The same scan and drawing as FieldOfView, set up once before the first frame, but
// it only keeps its list of what it sees and catches nothing.
class FieldOfView2 : public ViewCone {
 public:
  // Out of line: the view mesh's component type is complete only there.
  static void describe(Describer<FieldOfView2>& d);

  void start() override { beginSensing(); }
};

}  // namespace lamplight
