#include "game/feel/CoverHint.h"

#include "game/bots/FieldOfView.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "game/bots/SeekerBotAI.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

namespace lamplight {

void CoverHint::describe(Describer<CoverHint>& d) {
  d.field("button", &CoverHint::button)
      .field("caption", &CoverHint::caption)
      .field("normalColor", &CoverHint::normalColor)
      .field("hiddenColor", &CoverHint::hiddenColor)
      .field("normalText", &CoverHint::normalText)
      .field("hiddenText", &CoverHint::hiddenText);
}

PlayerSeekerMechanism* CoverHint::hiderInPlay() {
  // The hider character in play is the one switched on; searching the scene for it
  // each frame of a crouch cost more than the rest of the hint, so the search runs
  // again only once that character is switched off or gone.
  PlayerSeekerMechanism* mechanism = mechanism_.get();
  if (!mechanism || !mechanism->object().activeInHierarchy()) {
    mechanism = engine().findObjectOfType<PlayerSeekerMechanism>();
    mechanism_ = mechanism;
  }
  return mechanism;
}

bool CoverHint::coverBetween() {
  SeekerBotAI* seeker = SeekerBotAI::Instance.get();
  PlayerSeekerMechanism* mechanism = hiderInPlay();
  if (!seeker || !mechanism || !mechanism->detectObj || !seeker->SeekerLight) return false;
  auto* cone = seeker->SeekerLight->getComponent<FieldOfView>();
  if (!cone) return false;
  const glm::vec3 eye = cone->transform().position();
  const glm::vec3 toPoint = mechanism->detectObj->transform().position() - eye;
  const float length = glm::length(toPoint);
  if (length < 1e-3f) return false;
  return engine().service<Physics>().raycast(eye, toPoint / length, length, cone->obstacleMask).has_value();
}

void CoverHint::update() {
  hiding_ = engine().input().axis("crouch") > 0.0f && coverBetween();
  if (button) button->color = hiding_ ? hiddenColor : normalColor;
  if (caption) caption->text = hiding_ ? hiddenText : normalText;
}

}  // namespace lamplight
