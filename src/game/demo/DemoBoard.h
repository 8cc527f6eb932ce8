#pragma once

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/Describable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {

// Drives the demo scene, so every kind of widget and mesh can be seen working: a
// button counts taps, others switch the quality level and the sparks, a fan mesh
// sweeps like a view cone and a radial image fills and empties.
class DemoBoard : public Component {
 public:
  Ref<Text> tapLabel;
  Ref<Text> qualityLabel;
  Ref<ParticleSystem> sparks;
  Ref<RuntimeMesh> fan;
  Ref<Image> dial;
  Ref<Transform> spinner;
  float fanRadius = 4.0f;
  float fanAngle = 70.0f;  // degrees, whole opening

  void Tap();
  void SetQuality(int level);
  void ToggleSparks();

  void start() override;
  void update() override;
  void lateUpdate() override;

  static void describe(Describer<DemoBoard>& d);

 private:
  void showQuality();

  int taps_ = 0;
};

}  // namespace lamplight
