/*
 * Lets the player pick a role, then hands over to the level panel in the same scene. A choice is
 * saved first, then both buttons slide out, and the end of the second slide activates the panel.
 * Showing and hiding use the same slide helper, so either can interrupt the other.
 */
#include "game/menus/ModeSelection.h"

#include "game/match/Role.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetTweens.h"

namespace lamplight {
namespace {

// Slides a role button within its slot; a new slide ends the one still running.
TweenHandle slide(const Ref<Object>& button, glm::vec2 to, Ease ease) {
  auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
  if (!rect) return {};
  // Cancelling first keeps two tweens from pulling the same button to different places. It also
  // drops a pending completion, so showing the buttons during a hide keeps the level panel closed.
  button->engine().service<Tweens>().cancel(*rect);
  return tweenAnchoredPosition(*rect, to, 0.3f).setEase(ease);
}

}  // namespace

void ModeSelection::describe(Describer<ModeSelection>& d) {
  d.field("LevelSelect", &ModeSelection::LevelSelect)
      .field("BtnHider", &ModeSelection::BtnHider)
      .field("BtnSeeker", &ModeSelection::BtnSeeker);
  d.operation("Hider", &ModeSelection::Hider)
      .operation("Seeker", &ModeSelection::Seeker)
      .operation("Back", &ModeSelection::Back)
      .operation("ShowModeButtons", &ModeSelection::ShowModeButtons)
      .operation("HideModeButtons", &ModeSelection::HideModeButtons);
}

void ModeSelection::start() { ShowModeButtons(); }

void ModeSelection::Hider() { choose(match::kHiderRole); }

void ModeSelection::Seeker() { choose(match::kSeekerRole); }

void ModeSelection::choose(int role) {
  // Saved at the press: going back to the menu keeps the role.
  Preferences::Instance().setGameState(role);
  HideModeButtons();
  PlaySound();
}

void ModeSelection::Back() {
  engine().service<SceneManager>().loadScene(scenes::kMainMenu);
  PlaySound();
}

void ModeSelection::ShowModeButtons() {
  slide(BtnHider, {0.0f, -70.0f}, Ease::BackOut);
  slide(BtnSeeker, {0.0f, -70.0f}, Ease::BackOut);
}

void ModeSelection::HideModeButtons() {
  slide(BtnHider, {-814.0f, 0.0f}, Ease::QuadIn);
  // Both slides last 0.3 s, so one callback is enough to wait for the pair. The panel is captured
  // by value and tested when the slide ends, since Back may have left the scene by then.
  slide(BtnSeeker, {582.0f, 0.0f}, Ease::QuadIn).onComplete([panel = LevelSelect] {
    if (panel) panel->setActive(true);
  });
}

void ModeSelection::PlaySound() { SoundManager::clickIfPresent(); }

}  // namespace lamplight
