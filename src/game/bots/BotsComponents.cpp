/*
 * Enters sixteen bot and sensing component types into the single global type registry, pairing
 * each C++ class with a text key. The registry is held by reference, so the entries outlive the
 * call. ViewCone, the base of FieldOfView and FieldOfView2, gets no entry of its own.
 */
#include "game/bots/BotsComponents.h"

#include "game/bots/ConeTint.h"
#include "game/bots/FieldOfView.h"
#include "game/bots/FieldOfView2.h"
#include "game/bots/HeadIcon.h"
#include "game/bots/HiderAI.h"
#include "game/bots/HiderBotManager.h"
#include "game/bots/HidePointDetector.h"
#include "game/bots/LifeSaver.h"
#include "game/bots/NoGoAreaDetector.h"
#include "game/bots/PlayerAreaDetector.h"
#include "game/bots/PlayerSeekerMechanism.h"
#include "game/bots/RegainArea.h"
#include "game/bots/SeekerBotAI.h"
#include "game/bots/SeekerObjectsManager.h"
#include "game/bots/SeekerPointDetector.h"
#include "game/bots/StealthLook.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerBotsComponents() {
  auto& r = TypeRegistry::global();
  // The key is a plain string independent of the C++ name, so renaming a class leaves its key as
  // it was until the string is edited too.
  r.add<HiderAI>("HiderAI");
  r.add<HiderBotManager>("HiderBotManager");
  r.add<HidePointDetector>("HidePointDetector");
  r.add<SeekerBotAI>("SeekerBotAI");
  r.add<SeekerPointDetector>("SeekerPointDetector");
  r.add<SeekerObjectsManager>("SeekerObjectsManager");
  r.add<FieldOfView>("FieldOfView");
  r.add<ConeTint>("ConeTint");
  r.add<FieldOfView2>("FieldOfView2");
  r.add<PlayerSeekerMechanism>("PlayerSeekerMechanism");
  r.add<PlayerAreaDetector>("PlayerAreaDetector");
  r.add<NoGoAreaDetector>("NoGoAreaDetector");
  r.add<RegainArea>("RegainArea");
  r.add<LifeSaver>("LifeSaver");
  r.add<HeadIcon>("HeadIcon");
  r.add<StealthLook>("StealthLook");
}

}  // namespace lamplight
