/*
 * Adds the game-feel components to the global type registry, each under its class name.
 */
#include "game/feel/FeelComponents.h"

#include "game/feel/CoverHint.h"
#include "game/feel/CrouchDetectPoint.h"
#include "game/feel/FoundPopup.h"
#include "game/feel/MatchMusic.h"
#include "game/feel/OverviewSweep.h"
#include "game/feel/RoleCaption.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerFeelComponents() {
  auto& r = TypeRegistry::global();
  // The string is what a scene file's type has to match, so it cannot change without the scenes.
  r.add<CoverHint>("CoverHint");
  r.add<CrouchDetectPoint>("CrouchDetectPoint");
  r.add<FoundPopup>("FoundPopup");
  r.add<MatchMusic>("MatchMusic");
  r.add<OverviewSweep>("OverviewSweep");
  r.add<RoleCaption>("RoleCaption");
}

}  // namespace lamplight
