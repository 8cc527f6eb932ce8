/*
 * Pays levelReward a second time in exchange for a rewarded video. onEnable asks the manager for a
 * ready video and shows or hides the button; btnDoubleCoins hands grant to the manager as the
 * reward; grant runs when the manager is told the video was earned. granted_ and watching_ close
 * both entry points while a video is pending and after the payment.
 */
#include "game/ads/DoubleCoinsOffer.h"

#include "game/ads/AdsManager.h"
#include "game/progress/Preferences.h"
#include "game/progress/Saturating.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Text.h"

namespace lamplight {

void DoubleCoinsOffer::describe(Describer<DoubleCoinsOffer>& d) {
  d.field("offerButton", &DoubleCoinsOffer::offerButton)
      .field("rewardText", &DoubleCoinsOffer::rewardText)
      .field("amountText", &DoubleCoinsOffer::amountText)
      .field("grantedNote", &DoubleCoinsOffer::grantedNote)
      .field("levelReward", &DoubleCoinsOffer::levelReward);
  d.operation("btnDoubleCoins", &DoubleCoinsOffer::btnDoubleCoins);
}

void DoubleCoinsOffer::showOffer(bool shown) {
  if (offerButton) offerButton->setActive(shown);
}

void DoubleCoinsOffer::onEnable() {
  if (grantedNote) grantedNote->setActive(granted_);
  // levelReward must be set before the panel is enabled, as it is read here.
  if (granted_ || watching_ || levelReward <= 0) {
    showOffer(false);
    return;
  }
  AdsManager* ads = AdsManager::instance(engine());
  const bool offered = ads && ads->CheckRewardedVideoIsAvailable();
  showOffer(offered);
  if (amountText) amountText->text = "+" + std::to_string(levelReward);
  if (offered)
    log::line("Double coins offered: " + std::to_string(levelReward) + " on a balance of " +
              std::to_string(Preferences::Instance().Coins()));
}

void DoubleCoinsOffer::btnDoubleCoins() {
  AdsManager* ads = AdsManager::existing();
  if (granted_ || watching_ || !ads) return;
  const Ref<DoubleCoinsOffer> self(this);
  // The Ref is tested when the report comes, as the panel may be gone by then.
  watching_ = ads->ShowRewardedVideoFor([self] {
    if (self) self->grant();
  });
  // Whatever happens to the video, the offer is not made twice for this level.
  showOffer(false);
}

void DoubleCoinsOffer::grant() {
  watching_ = false;
  if (granted_) return;
  granted_ = true;
  auto& prefs = Preferences::Instance();
  prefs.setCoins(saturatingAdd(prefs.Coins(), levelReward));  // saved and flushed at once
  log::line("Double coins granted: " + std::to_string(levelReward));
  // The level's doubled figure, not the balance: a reward of 500 on 1000 coins leaves a balance of
  // 1500 and shows 1000 here.
  if (rewardText) rewardText->text = std::to_string(saturatingAdd(levelReward, levelReward));
  if (grantedNote) grantedNote->setActive(true);
}

}  // namespace lamplight
