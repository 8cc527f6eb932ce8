#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class Text;

// "Double your coins" on the level-complete panel: watch a rewarded video, get the
// level's reward once more. The offer is made only when a rewarded video is ready,
// asked once when the panel opens (asking finds nothing starts loads on every
// network, so never every frame). The coins come only on the network's reward report
// of the video this offer showed, are saved at once, and at most once per completed
// level; a skipped or failed video, or a game killed during it, gives nothing.
class DoubleCoinsOffer : public Component {
 public:
  Ref<Object> offerButton;  // shown while the offer stands
  Ref<Text> rewardText;     // the panel's reward figure, doubled on the grant
  Ref<Text> amountText;     // the coins on offer, "+1000"
  Ref<Object> grantedNote;  // shown once the coins are in
  int levelReward = 0;      // set by the match when the level completes

  static void describe(Describer<DoubleCoinsOffer>& d);

  void onEnable() override;
  void btnDoubleCoins();

  bool granted() const { return granted_; }
  bool watching() const { return watching_; }

 private:
  void grant();
  void showOffer(bool shown);

  bool granted_ = false;
  bool watching_ = false;
};

}  // namespace lamplight
