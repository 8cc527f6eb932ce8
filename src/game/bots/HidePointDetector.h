#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

namespace lamplight {

class HiderAI;

// A hide point's trigger volume. The first hider bot to enter it stops there,
// crouching or standing; a second bot entering sends the occupant elsewhere and keeps
// running to its own target. Only bodies tagged "Bot" count.
//
// The occupant is sent on only while it still holds the point: inside the volume and
// not caught. A point whose occupant has left is free to the next bot in, and a bot
// is never sent on by its own arrival. A bot that comes to its own target point
// takes it once the occupant is sent on, or looks for another while a caught bot
// stays there, rather than run on the spot.
class HidePointDetector : public Component {
 public:
  bool isOccupied = false;
  bool SitPlace = false;  // a bot stopping here crouches

  static void describe(Describer<HidePointDetector>& d);

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  void StopBotOnPoint();
  void SendBotOtherPoint();

  // The bot that occupied the point last.
  Object* occupant() const { return BotParent.get(); }

 private:
  void take(HiderAI& bot);
  bool occupantInside() const;
  bool isTargetOf(const HiderAI& bot) const;

  Ref<Object> BotParent;
  bool occupantInside_ = false;  // between the occupant's enter and exit
};

}  // namespace lamplight
