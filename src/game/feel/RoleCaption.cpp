/*
 * Picks the caption's words from the match state each time it is enabled.
 */
#include "game/feel/RoleCaption.h"

#include "game/match/HideAndSeekManager.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace lamplight {

void RoleCaption::describe(Describer<RoleCaption>& d) {
  d.field("caption", &RoleCaption::caption)
      .field("box", &RoleCaption::box)
      .field("hiderText", &RoleCaption::hiderText)
      .field("seekerText", &RoleCaption::seekerText);
}

void RoleCaption::onEnable() {
  const HideAndSeekManager* match = HideAndSeekManager::Instance.get();
  // Without a match manager, and in any state but Seeker, the hider's words are used.
  const bool seeker = match && match->GameState == HideAndSeekManager::state::Seeker;
  const std::string& words = seeker ? seekerText : hiderText;
  if (caption) {
    caption->text = words;
    // Set both ways, so a caption hidden for one role comes back for the other.
    caption->setEnabled(!words.empty());
  }
  if (box) box->setEnabled(!words.empty());
}

}  // namespace lamplight
