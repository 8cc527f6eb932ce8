/*
 * Fills the global type registry with the ad components by name, after registering those of the
 * ads SDK layer.
 */
#include "game/ads/AdsComponents.h"

#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsButtoncalling.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ApplovinCustomEvents.h"
#include "game/ads/ChartboostEvent.h"
#include "game/ads/DoubleCoinsOffer.h"
#include "game/ads/KestrelAdsEventListener.h"
#include "platform/ads_sdk/AdPlaceholder.h"
#include "platform/scene_io/TypeRegistry.h"

namespace lamplight {

void registerAdsComponents() {
  registerAdsSdkComponents();
  auto& registry = TypeRegistry::global();
  // The registered name is a string of its own, so renaming a class leaves it as it was.
  registry.add<AdsManager>("AdsManager");
  registry.add<AdmobEvent>("AdmobEvent");
  registry.add<KestrelAdsEventListener>("KestrelAdsEventListener");
  registry.add<ApplovinCustomEvents>("ApplovinCustomEvents");
  registry.add<ChartboostEvent>("ChartboostEvent");
  registry.add<AdsButtoncalling>("AdsButtoncalling");
  registry.add<DoubleCoinsOffer>("DoubleCoinsOffer");
}

}  // namespace lamplight
