/*
 * Records the look of the character's rig pieces when enabled, fades them on each update and puts
 * the recorded values back when disabled. If no rig is found, saved_ stays empty and only the
 * shell shimmers.
 */
#include "game/bots/StealthLook.h"

#include "platform/anim/CharacterRig.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene_io/Describe.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace lamplight {

void StealthLook::describe(Describer<StealthLook>& d) {
  d.field("alpha", &StealthLook::alpha).field("shimmer", &StealthLook::shimmer).field("frequency", &StealthLook::frequency);
}

void StealthLook::onEnable() {
  saved_.clear();
  phase_ = 0.0f;
  if (auto* shell = getComponent<MeshRenderer>()) shellAlpha_ = shell->color.a;
  // The body is what the character's rig built under its "Rig" child.
  Object* character = object().parent();
  Object* rig = character && character->getComponent<CharacterRig>() ? character->child("Rig") : nullptr;
  if (!rig) return;
  for (MeshRenderer* piece : rig->getComponentsInChildren<MeshRenderer>(true))
    saved_.push_back({piece, piece->color, piece->transparent});
  apply(alpha);
}

void StealthLook::onDisable() {
  for (const Saved& s : saved_) {
    if (!s.renderer) continue;
    s.renderer->color = s.color;
    s.renderer->transparent = s.transparent;
  }
  saved_.clear();
  if (auto* shell = getComponent<MeshRenderer>()) shell->color.a = shellAlpha_;
}

void StealthLook::update() {
  phase_ += engine().clock().deltaTime() * frequency;
  // Dropping whole turns leaves the sine unchanged and keeps phase_ in [0, 1), so precision does
  // not fade over a long stealth.
  phase_ -= std::floor(phase_);
  const float swing = std::sin(phase_ * glm::two_pi<float>());
  // With the default values the factor swings between 0.23 and 0.47.
  apply(alpha + shimmer * swing);
  if (auto* shell = getComponent<MeshRenderer>()) shell->color.a = shellAlpha_ * (1.0f + 0.6f * swing);
}

void StealthLook::apply(float a) {
  for (const Saved& s : saved_) {
    if (!s.renderer) continue;
    s.renderer->transparent = true;
    // Scaling starts from the saved alpha, not the current one; otherwise each frame would fade
    // the piece further.
    s.renderer->color.a = s.color.a * a;
  }
}

}  // namespace lamplight
