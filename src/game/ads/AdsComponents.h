#pragma once

namespace lamplight {

// Registers the ad manager, its companions, the debug panel and the rewarded offers.
void registerAdsComponents();

}  // namespace lamplight
