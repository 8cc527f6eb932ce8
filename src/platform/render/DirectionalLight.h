#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/LightView.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// The sun: light travels along the object's +z. With several enabled, the first one
// enabled lights the scene.
class DirectionalLight : public Component {
 public:
  Color color = Color::rgb(255, 244, 214);
  float intensity = 1.0f;
  bool shadows = true;  // cast where the quality level has shadows

  static void describe(Describer<DirectionalLight>& d);

  LightView view() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace lamplight
