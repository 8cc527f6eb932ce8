#pragma once

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class AudioSource;
class RuntimeMesh;
class ViewCone;

// Colours a view cone's fill and edge: its own colours while it sees nothing, the
// alert colours from a scan that saw a target until holdSeconds after the last one,
// so a catch shows as the cone flaring red; alertSound, if any, plays as it flares.
class ConeTint : public Component {
 public:
  Ref<ViewCone> cone;
  Ref<RuntimeMesh> fill;
  Ref<RuntimeMesh> edge;
  Color fillColor = Color::rgb(255, 210, 63, 115);
  Color edgeColor = Color::rgb(255, 176, 0);
  Color alertFillColor = Color::rgb(255, 59, 48, 130);
  Color alertEdgeColor = Color::rgb(255, 59, 48);
  float holdSeconds = 1.0f;
  Ref<AudioSource> audio;
  AudioClipRef alertSound;

  static void describe(Describer<ConeTint>& d);

  void lateUpdate() override;

  bool alert() const { return alert_; }

 private:
  double alertUntil_ = -1.0;
  bool alert_ = false;
};

}  // namespace lamplight
