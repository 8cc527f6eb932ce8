/*
 * Runs a fixed sequence once per frame after enable has registered it. A finger pressed the frame
 * before is lifted, the briefing is tapped away, the match and its role select a brain, and the
 * brain's Thumbs are copied into the virtual axes. Any step may end the frame early, so the brain
 * thinks only when a match, its controls and a character are all present. The finger fields carry
 * a tap from one frame to the next.
 */
#include "game/autopilot/Autopilot.h"

#include "game/autopilot/HiderPilot.h"
#include "game/autopilot/SeekerPilot.h"
#include "game/match/GameManager.h"
#include "game/match/HideAndSeekManager.h"
#include "game/match/Timer.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerControl.h"
#include "platform/ui/Ui.h"

#include <cmath>

namespace lamplight {

Autopilot::Autopilot(Engine& engine) : engine_(engine) {}

Autopilot::~Autopilot() = default;

void Autopilot::enable() {
  // A second registration would run frame() twice per frame, and a tap would be lifted in the same
  // frame it was pressed.
  if (enabled_) return;
  enabled_ = true;
  engine_.onPhase(frame::kGameInput, [this] { frame(); });
}

bool Autopilot::press(Object& target) {
  auto* button = target.getComponent<Button>();
  if (!button || !button->usable() || !target.activeInHierarchy()) return false;
  const Ui& ui = engine_.service<Ui>();
  const auto placed = ui.placementOf(target);
  if (!placed) return false;
  const glm::vec2 centre = placed->screenRect().center();
  if (ui.hitTest(centre).control != Ref<PointerControl>(button)) return false;
  engine_.input().pressPointer(centre);
  fingerDown_ = true;
  fingerAt_ = centre;
  return true;
}

void Autopilot::frame() {
  Input& input = engine_.input();
  // Done before any early return, so a tap is lifted even if the match or its controls vanish in
  // between.
  if (fingerDown_) {
    // A tap: pressed last frame, lifted in this one.
    input.releasePointer(fingerAt_);
    fingerDown_ = false;
  }
  // A match opens with its briefing; a player reads it and taps it away.
  if (Object* briefing = engine_.find("btnCloseBriefing"); briefing && press(*briefing)) return;
  HideAndSeekManager* match = HideAndSeekManager::Instance.get();
  GameManager* screens = GameManager::Instance.get();
  if (!match || !screens) {
    // With the match or its screens gone, the brain and its plans go too.
    brain_.reset();
    match_ = nullptr;
    return;
  }
  const bool seeker = match->GameState == HideAndSeekManager::state::Seeker;
  if (match_.get() != match || !brain_) {
    match_ = match;
    // Both branches are converted to the base pointer because the conditional needs one common
    // type.
    brain_ = seeker ? std::unique_ptr<PilotBrain>(std::make_unique<SeekerPilot>())
                    : std::unique_ptr<PilotBrain>(std::make_unique<HiderPilot>());
    hadControls_ = false;
    played_ = false;
  }

  Object* controls = (seeker ? screens->SeekerControls : screens->HiderControls).get();
  Object* character = (seeker ? match->currentSeekPlayer : match->currentHiderPlayer).get();
  if (!controls || !controls->activeInHierarchy() || !character) {
    // Hands off the screen: what a person's thumbs leave behind is nothing.
    if (hadControls_) {
      for (const char* axis : {"Horizontal", "Vertical", "sprint", "crouch", "Mouse X"}) input.setAxis(axis, 0.0f);
      hadControls_ = false;
    }
    return;
  }
  hadControls_ = true;
  if (!played_) {
    // The clock on screen: what the level report measures a quick win against.
    played_ = true;
    const Timer* timer = Timer::Instance.get();
    // Rounded to whole seconds, so 89.6 is logged as 90; without a timer the figure is 0.
    log::info("autopilot: {} with {} s on the clock", seeker ? "seeking" : "hiding",
              timer ? static_cast<int>(std::lround(timer->totalTime)) : 0);
  }
  const Thumbs thumbs = brain_->think(engine_, character->transform());
  input.setAxis("Horizontal", thumbs.stick.x);
  input.setAxis("Vertical", thumbs.stick.y);
  input.setAxis("sprint", thumbs.sprint ? 1.0f : 0.0f);
  input.setAxis("crouch", thumbs.crouch ? 1.0f : 0.0f);
  input.setAxis("Mouse X", thumbs.look);
  if (thumbs.tap && !fingerDown_) press(*thumbs.tap);
}

}  // namespace lamplight
