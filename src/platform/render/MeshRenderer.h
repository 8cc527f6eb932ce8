#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// Draws one built-in shape with the object's transform (scale included) in a flat
// colour. The component's enabled flag switches it on and off.
class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color;
  // Blended over what lies behind by the colour's alpha.
  bool transparent = false;
  bool castShadows = true;

  static void describe(Describer<MeshRenderer>& d);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace lamplight
