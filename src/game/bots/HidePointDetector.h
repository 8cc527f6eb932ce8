#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

// A hide point's trigger volume. The first hider bot to enter it stops there,
// crouching or standing; a second bot entering sends the occupant elsewhere and keeps
// running to its own target. Only bodies tagged "Bot" count.
class HidePointDetector : public Component {
 public:
  bool isOccupied = false;
  bool SitPlace = false;  // a bot stopping here crouches

  static void describe(Describer<HidePointDetector>& d);

  void onTriggerEnter(Collider& other) override;

  void StopBotOnPoint();
  void SendBotOtherPoint();

  // The bot that occupied the point last.
  Object* occupant() const { return BotParent.get(); }

 private:
  Ref<Object> BotParent;
};

}  // namespace lamplight
