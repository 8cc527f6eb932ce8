/*
 * Turns the cone's list of visible targets into a timed alert once per late update, then colours
 * both meshes from that alert.
 */
#include "game/bots/ConeTint.h"

#include "game/bots/ViewCone.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

void ConeTint::describe(Describer<ConeTint>& d) {
  d.field("cone", &ConeTint::cone)
      .field("fill", &ConeTint::fill)
      .field("edge", &ConeTint::edge)
      .field("fillColor", &ConeTint::fillColor)
      .field("edgeColor", &ConeTint::edgeColor)
      .field("alertFillColor", &ConeTint::alertFillColor)
      .field("alertEdgeColor", &ConeTint::alertEdgeColor)
      .field("holdSeconds", &ConeTint::holdSeconds)
      .field("audio", &ConeTint::audio)
      .field("alertSound", &ConeTint::alertSound);
}

void ConeTint::lateUpdate() {
  const double now = engine().clock().time();
  // The deadline moves on with every update that has a target: last seen at 5.0 with holdSeconds
  // 1, the alert ends at 6.0.
  if (cone && !cone->visibleTargets.empty()) alertUntil_ = now + holdSeconds;
  const bool was = alert_;
  alert_ = now < alertUntil_;
  // Comparing with the previous state plays the sound once per flare, not on every update.
  if (alert_ && !was && audio && !alertSound.empty()) audio->PlayOneShot(alertSound);
  if (fill) fill->color = alert_ ? alertFillColor : fillColor;
  if (edge) edge->color = alert_ ? alertEdgeColor : edgeColor;
}

}  // namespace lamplight
