/*
 * Carries a catch from the seeker to the match: Captured pins the body and sets the animation, and
 * MakeGameOver reports the loss after the delay. Separately, StealthMe and UnStealthMe switch the
 * effect object, the layer and the tag as a set, so both must touch the same three things.
 */
#include "game/bots/PlayerSeekerMechanism.h"

#include "game/bots/BotSwitch.h"
#include "game/bots/MatchLink.h"
#include "game/bots/SeekerBotAI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Switch.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

using namespace bots;

void PlayerSeekerMechanism::describe(Describer<PlayerSeekerMechanism>& d) {
  d.field("Anim", &PlayerSeekerMechanism::Anim)
      .field("stealthObj", &PlayerSeekerMechanism::stealthObj)
      .field("detectObj", &PlayerSeekerMechanism::detectObj)
      .field("Drone", &PlayerSeekerMechanism::Drone);
  d.operation("Captured", &PlayerSeekerMechanism::Captured)
      .operation("MakeGameOver", &PlayerSeekerMechanism::MakeGameOver)
      .operation("StealthMe", &PlayerSeekerMechanism::StealthMe)
      .operation("UnStealthMe", &PlayerSeekerMechanism::UnStealthMe);
}

void PlayerSeekerMechanism::Captured() {
  if (auto* body = getComponent<Rigidbody>()) body->setConstraints(RigidbodyConstraints::FreezeAll);
  if (Anim) Anim->SetBool("Disappoint", true);
  invoke(&PlayerSeekerMechanism::MakeGameOver, 1.0f);
}

void PlayerSeekerMechanism::MakeGameOver() {
  MatchLink::current().gameOver();
}

void PlayerSeekerMechanism::StealthMe() {
  setActive(stealthObj, true);
  if (detectObj) detectObj->setLayer(layerNamed("Stealth"));
  // With the tag changed, SeekerBotAI::onTriggerExit no longer recognises the character, so
  // walking out of the sensor would not end a chase; the FindNewPoint call below ends it instead.
  object().setTag("Stealth");
  // Drops any chase at once: the seeker walks on to its next patrol point. A catch
  // already made stands.
  if (SeekerBotAI::Instance && !SeekerBotAI::Instance->isCaptured) SeekerBotAI::Instance->FindNewPoint();
}

void PlayerSeekerMechanism::UnStealthMe() {
  setActive(stealthObj, false);
  if (detectObj) detectObj->setLayer(layerNamed("Player"));
  object().setTag("Player");
}

}  // namespace lamplight
