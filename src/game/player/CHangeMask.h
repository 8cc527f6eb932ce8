#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <cstdint>

namespace lamplight {

class Camera;

// Gives the map camera its culling mask once: the level on "Default" and the map's
// own markers on layers 15 to 17 (named in the build order), which no other camera
// draws.
class CHangeMask : public Component {
 public:
  static constexpr uint32_t kMapMask = 229377;  // layers 0, 15, 16 and 17

  Ref<Camera> Cam;

  static void describe(Describer<CHangeMask>& d);

  void start() override;
};

}  // namespace lamplight
