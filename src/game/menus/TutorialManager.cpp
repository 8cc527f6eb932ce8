/*
 * Plays the tutorial as a chain in which each step arranges the next through a timer, a fade's
 * completion or a call from outside. StartTutorial sends the bot to hide, HiderCaptured fades over
 * to the second character, and FeaturePanelOpened leads into the freeze, drone and stealth panels.
 * TutorialComplete then fades out, saves the flag and loads the loading scene. No step checks that
 * the previous one has run, so callers must keep this order.
 */
#include "game/menus/TutorialManager.h"

#include "game/bots/HiderAI.h"
#include "game/bots/SeekerObjectsManager.h"
#include "game/match/GameManager.h"
#include "game/menus/PanelScale.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "platform/core/Switch.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetTweens.h"

namespace lamplight {


void TutorialManager::describe(Describer<TutorialManager>& d) {
  d.field("TutorialObj", &TutorialManager::TutorialObj)
      .field("Hider", &TutorialManager::Hider)
      .field("HidePoint", &TutorialManager::HidePoint)
      .field("RunInst", &TutorialManager::RunInst)
      .field("TouchPad", &TutorialManager::TouchPad)
      .field("FadeImg", &TutorialManager::FadeImg)
      .field("Player1", &TutorialManager::Player1)
      .field("Player2", &TutorialManager::Player2)
      .field("Player1Cam", &TutorialManager::Player1Cam)
      .field("Player2Cam", &TutorialManager::Player2Cam)
      .field("FeaturePanelInst", &TutorialManager::FeaturePanelInst)
      .field("FeaturePanelCloseBtn", &TutorialManager::FeaturePanelCloseBtn)
      .field("FreezeIntroPanel", &TutorialManager::FreezeIntroPanel)
      .field("DroneIntroPanel", &TutorialManager::DroneIntroPanel)
      .field("StealthIntroPanel", &TutorialManager::StealthIntroPanel)
      .field("LetsGoObj", &TutorialManager::LetsGoObj);
  d.operation("StartTutorial", &TutorialManager::StartTutorial)
      .operation("HiderCaptured", &TutorialManager::HiderCaptured)
      .operation("FeaturePanelOpened", &TutorialManager::FeaturePanelOpened)
      .operation("ShowDroneIntro", &TutorialManager::ShowDroneIntro)
      .operation("ShowStealthIntro", &TutorialManager::ShowStealthIntro)
      .operation("TutorialComplete", &TutorialManager::TutorialComplete);
}

void TutorialManager::awake() { Instance = this; }

void TutorialManager::StartTutorial() {
  setActive(TouchPad, false);
  setActive(TutorialObj, true);
  if (auto* bot = Hider ? Hider->getComponent<HiderAI>() : nullptr) {
    // The destination is set before the bot is told to move. Without a hide point the target is
    // cleared, yet the state still changes.
    bot->CurTarget = HidePoint ? Ref<Transform>(HidePoint->transform()) : Ref<Transform>();
    bot->ChangeState(HiderAI::MoveFSM::move);
  }
  // The match switches the lamp on when seeking starts, which a tutorial skips; without
  // it the player's cone could never catch the bot.
  if (auto* objects = Player1 ? Player1->getComponent<SeekerObjectsManager>() : nullptr)
    setActive(objects->SeekerLight, true);
  if (GameManager::Instance) GameManager::Instance->ShowSeekerControls();
  setActive(RunInst, true);
  // The instruction goes away by timer alone, whether or not the bot has been caught by then.
  invoke(&TutorialManager::DisableRunInst, 5.0f);
}

void TutorialManager::DisableRunInst() { setActive(RunInst, false); }

void TutorialManager::HiderCaptured() {
  if (GameManager::Instance) GameManager::Instance->HideSeekerControls();
  // The swap waits for the fade to opaque, so the change of character and camera is not seen.
  fade(1.0f, &TutorialManager::swapPlayers);
}

void TutorialManager::swapPlayers() {
  setActive(Player1, false);
  setActive(Player2, true);
  setActive(Player1Cam, false);
  setActive(Player2Cam, true);
  // Keeps the screen covered for 2 s after the swap. With the 2 s fades on either side, the
  // power-ups are offered about 6 s after the capture at normal speed.
  invoke(&TutorialManager::NextScene, 2.0f);
}

void TutorialManager::NextScene() { fade(0.0f, &TutorialManager::offerPowerUps); }

void TutorialManager::offerPowerUps() {
  if (GameManager::Instance) GameManager::Instance->EnableFeaturePanel();
  setActive(FeaturePanelInst, true);
}

// The player has found the button, so the pointer to it goes. The close button goes too, leaving
// TutorialComplete to close the panel.
void TutorialManager::FeaturePanelOpened() {
  setActive(FeaturePanelInst, false);
  setActive(FeaturePanelCloseBtn, false);
  invoke(&TutorialManager::ShowFreezeIntro, 1.0f);
}

void TutorialManager::ShowFreezeIntro() { present(FreezeIntroPanel); }

// Each presentation step hides the panel before it and then shows its own, so two are not left on
// screen together.
void TutorialManager::ShowDroneIntro() {
  setActive(FreezeIntroPanel, false);
  present(DroneIntroPanel);
}

void TutorialManager::ShowStealthIntro() {
  setActive(DroneIntroPanel, false);
  present(StealthIntroPanel);
}

void TutorialManager::TutorialComplete() {
  setActive(StealthIntroPanel, false);
  if (GameManager::Instance) GameManager::Instance->CloseFeaturePanel();
  setActive(LetsGoObj, true);
  // The closing message stands for 1 s before the 2 s fade begins, so the scene load is requested
  // about 3 s after this call.
  invoke(&TutorialManager::StartGame, 1.0f);
}

void TutorialManager::StartGame() { fade(1.0f, &TutorialManager::finish); }

void TutorialManager::finish() {
  // Only now: leaving any earlier runs the whole tutorial again next time.
  Preferences::Instance().setTutorial(1);
  // The loading scene opens the match only if the flag reads 1, so the flag has to be set before
  // this load or the tutorial would start over.
  engine().service<SceneManager>().loadScene(scenes::kLoadingScene);
}

void TutorialManager::present(const Ref<Object>& panel) {
  if (!panel) return;
  // Activated before scaling, as the panel starts both inactive and at scale 0. A missing panel is
  // skipped without stopping the tutorial.
  panel->setActive(true);
  scalePanel(*panel, 1.0f, 0.2f).setEase(Ease::BackOut);
}

// Fades the screen image over 2 s and then calls the given member function. Without an image that
// step runs immediately, inside this call, so the chain still goes on.
void TutorialManager::fade(float alpha, void (TutorialManager::*then)()) {
  if (!FadeImg) return (this->*then)();
  // The tween may outlast this component, so the callback holds a reference it can test rather
  // than a bare this, and does nothing once the component is gone.
  tweenAlpha(*FadeImg, alpha, 2.0f).onComplete([self = Ref<TutorialManager>(this), then] {
    if (self) (self.get()->*then)();
  });
}

}  // namespace lamplight
