/*
 * Moves hide points between a vacant and a filled list and keeps the tally of found bots.
 * Shuffling comes first, then the delayed first assignment, after which bots ask for points
 * through Instance. Both routes take points through takeVacantPoint, but only GetPoint refills an
 * empty list. Each catch reaches HiderFound, which updates the counter and may schedule the end of
 * the level.
 */
#include "game/bots/HiderBotManager.h"

#include "game/bots/HidePointDetector.h"
#include "game/bots/HiderAI.h"
#include "game/bots/MatchLink.h"
#include "game/bots/PointShuffle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/Describe.h"
#include "platform/ui/Text.h"

#include <string>

namespace lamplight {

void HiderBotManager::describe(Describer<HiderBotManager>& d) {
  d.field("HidingVacantPoints", &HiderBotManager::HidingVacantPoints)
      .field("HidingFilledPoints", &HiderBotManager::HidingFilledPoints)
      .field("Hiders", &HiderBotManager::Hiders)
      .field("currentPoint", &HiderBotManager::currentPoint)
      .field("CountText", &HiderBotManager::CountText)
      .field("CurrentChangeCountAllow", &HiderBotManager::CurrentChangeCountAllow)
      .field("noOfHidersToWin", &HiderBotManager::noOfHidersToWin);
  d.operation("ShufflePoints", &HiderBotManager::ShufflePoints)
      .operation("AssignStartPoints", &HiderBotManager::AssignStartPoints)
      .operation("RefillVacantPoints", &HiderBotManager::RefillVacantPoints)
      .operation("HiderFound", &HiderBotManager::HiderFound)
      .operation("MakeLevelComplete", &HiderBotManager::MakeLevelComplete)
      .operation("FreezeBots", &HiderBotManager::FreezeBots)
      .operation("UnfreezeBots", &HiderBotManager::UnfreezeBots);
}

// Set in awake so that it is in place before this object's own start, since bots reach the manager
// only through it.
void HiderBotManager::awake() { Instance = this; }

void HiderBotManager::start() {
  ShufflePoints();
  invoke(&HiderBotManager::AssignStartPoints, 3.0f);
}

void HiderBotManager::ShufflePoints() { bots::shuffleSingleCycle(HidingVacantPoints, engine().random()); }

void HiderBotManager::AssignStartPoints() {
  for (const Ref<Object>& hider : Hiders) {
    HiderAI* bot = hider ? hider->getComponent<HiderAI>() : nullptr;
    if (!bot) continue;
    // No refill here: with 3 points and 5 bots, the last two get no target and keep their state.
    if (HidingVacantPoints.empty()) {
      log::warn("{} has no hide point left for {}", object().path(), hider->path());
      break;
    }
    // Set directly rather than through FindNewPoint, so the first run does not count against the
    // bot's escape budget.
    bot->CurTarget = takeVacantPoint();
    bot->moveFSM = HiderAI::MoveFSM::move;
    bot->MoveStates();
  }
  currentPoint = 0;
  showCount();
}

Ref<Transform> HiderBotManager::GetPoint() {
  if (HidingVacantPoints.empty()) RefillVacantPoints();
  // Still empty after the refill means there was no usable point in either list; the bot then
  // stands still.
  if (HidingVacantPoints.empty()) return {};
  return takeVacantPoint();
}

void HiderBotManager::RefillVacantPoints() {
  for (const Ref<Transform>& point : HidingFilledPoints) {
    if (!point) continue;
    // Without this reset the detector would go on treating the point as taken by its last
    // occupant.
    if (auto* detector = point->object().getComponent<HidePointDetector>()) detector->isOccupied = false;
    HidingVacantPoints.push_back(point);
  }
  HidingFilledPoints.clear();
}

void HiderBotManager::HiderFound() {
  ++count;
  showCount();
  // Play is checked at the moment of the find: a find outside play still raises the counter but
  // schedules nothing.
  if (count >= noOfHidersToWin && MatchLink::current().inPlay())
    invoke(&HiderBotManager::MakeLevelComplete, 2.0f);
}

void HiderBotManager::MakeLevelComplete() {
  MatchLink::current().levelComplete();
}

void HiderBotManager::FreezeBots() {
  for (const Ref<Object>& hider : Hiders)
    if (HiderAI* bot = hider ? hider->getComponent<HiderAI>() : nullptr) bot->Freeze();
}

void HiderBotManager::UnfreezeBots() {
  for (const Ref<Object>& hider : Hiders)
    if (HiderAI* bot = hider ? hider->getComponent<HiderAI>() : nullptr) bot->UnFreeze();
}

Ref<Transform> HiderBotManager::takeVacantPoint() {
  // currentPoint is 0 whenever points are taken; a scene value past the end takes the first.
  size_t index = currentPoint >= 0 ? static_cast<size_t>(currentPoint) : 0;
  if (index >= HidingVacantPoints.size()) index = 0;
  Ref<Transform> point = HidingVacantPoints[index];
  // Filled before erased, in the order given: vacant A, B, C at index 0 yields A, leaving B, C
  // vacant and A filled.
  HidingFilledPoints.push_back(point);
  HidingVacantPoints.erase(HidingVacantPoints.begin() + static_cast<std::ptrdiff_t>(index));
  return point;
}

void HiderBotManager::showCount() {
  if (CountText) CountText->text = std::to_string(count) + " / " + std::to_string(noOfHidersToWin);
}

}  // namespace lamplight
