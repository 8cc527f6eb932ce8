#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

class Text;

// Hands out the hide points of a seeker level: shuffles them once before the first
// frame, gives every bot its first point 3 seconds in, a fresh point to every bot
// that asks, counts the bots the player has found on the on-screen counter, and
// completes the level 2 seconds after enough were found.
//
// Every point is in exactly one of the two lists: vacant (not handed out yet) or
// filled (handed out, in the order given). When no vacant point is left, every
// handed-out point comes back, free again, before the next one is given.
class HiderBotManager : public Component {
 public:
  std::vector<Ref<Transform>> HidingVacantPoints;  // the level's hide points at start
  std::vector<Ref<Transform>> HidingFilledPoints;
  std::vector<Ref<Object>> Hiders;  // every hider bot, each with a HiderAI
  int currentPoint = 0;             // where points are taken from the vacant list
  static inline Ref<HiderBotManager> Instance;
  Ref<Text> CountText;
  int CurrentChangeCountAllow = 0;  // escape budget of every bot; set by the level
  int noOfHidersToWin = 0;          // set by the level

  static void describe(Describer<HiderBotManager>& d);

  void awake() override;
  void start() override;

  void ShufflePoints();
  void AssignStartPoints();
  // The next vacant point, or none when the level has no hide point at all.
  Ref<Transform> GetPoint();
  void RefillVacantPoints();
  void HiderFound();
  void MakeLevelComplete();
  void FreezeBots();
  void UnfreezeBots();

  int foundCount() const { return count; }

 private:
  // Takes the point at currentPoint out of the vacant list into the filled one.
  Ref<Transform> takeVacantPoint();
  void showCount();

  int count = 0;
};

}  // namespace lamplight
