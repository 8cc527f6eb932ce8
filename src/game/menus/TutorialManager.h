#pragma once

#include "game/shell/TutorialSteps.h"

namespace lamplight {

class Image;
template <class T>
class Describer;

// The scripted first run in "TutorialScene": catch the one hider bot, a fade to the
// second character, the power-up panel with its three presentation panels, and the
// closing message; then the tutorial counts as done and the loading screen leads to
// the match. Each step begins when the one before ends; the power-up steps wait for
// the player as long as it takes.
class TutorialManager : public TutorialSteps {
 public:
  Ref<Object> TutorialObj;  // the tutorial's own content, shown when it begins
  Ref<Object> Hider;        // carries HiderAI
  Ref<Object> HidePoint;
  Ref<Object> RunInst;      // the first instruction, shown for 5 s
  Ref<Object> TouchPad;     // hidden for the tutorial
  Ref<Image> FadeImg;       // full-screen, transparent at start
  Ref<Object> Player1;
  Ref<Object> Player2;
  Ref<Object> Player1Cam;
  Ref<Object> Player2Cam;
  Ref<Object> FeaturePanelInst;      // points at the button that opens the power-ups
  Ref<Object> FeaturePanelCloseBtn;  // hidden, so every presentation panel is seen
  Ref<Object> FreezeIntroPanel;      // the three start inactive at scale 0
  Ref<Object> DroneIntroPanel;
  Ref<Object> StealthIntroPanel;
  Ref<Object> LetsGoObj;

  static void describe(Describer<TutorialManager>& d);

  void awake() override;

  void StartTutorial() override;
  void HiderCaptured() override;
  void FeaturePanelOpened() override;
  void DisableRunInst();
  void NextScene();
  void ShowFreezeIntro();
  void ShowDroneIntro();
  void ShowStealthIntro();
  void TutorialComplete();
  void StartGame();

 private:
  void fade(float alpha, void (TutorialManager::*then)());
  void swapPlayers();
  void offerPowerUps();
  void finish();
  void present(const Ref<Object>& panel);
};

}  // namespace lamplight
