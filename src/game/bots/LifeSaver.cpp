/*
 * Forwards the player's entry to whichever match link is installed at that moment; other tags are
 * ignored.
 */
#include "game/bots/LifeSaver.h"

#include "game/bots/MatchLink.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace lamplight {

void LifeSaver::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player")) MatchLink::current().levelComplete();
}

}  // namespace lamplight
