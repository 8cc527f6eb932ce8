#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describable.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>

#include <string_view>

namespace lamplight {

class Button;
class DoubleCoinsOffer;
class LevelManager;
class RectTransform;
class Text;

// The screens of a running match and its two endings. The first of LevelComplete and
// GameOver to be called decides the result for good; the other one then only sets
// its flag and writes its log line.
//
// It also owns the power-up panel: a drawer that slides in from the left edge in real
// time (so it moves while the game is paused), with one button per power-up. Each
// button's text child shows its price; the buttons call HideAndSeekManager.
class GameManager : public Component {
 public:
  Ref<Object> pnLevelComplete;
  Ref<Object> pnGamePlay;  // the match's on-screen interface while playing
  Ref<Object> pnGameOver;
  Ref<Object> pnPause;
  Ref<Object> nextButton;  // hidden after the role's last level
  Ref<Object> pnPleaseWait;
  Ref<LevelManager> levelManager;  // found in the scene at start when not set
  bool isCompleted = false;
  bool isOver = false;
  static inline Ref<GameManager> Instance;
  Ref<RectTransform> FeaturePanel;  // its anchored x: 0 open, FeaturePanelClosedX closed
  Ref<Object> OpenBtn;              // shown while the panel is closed
  Ref<Object> CloseBtn;             // shown while it is open
  Ref<Button> FreezeBtn;
  Ref<Button> DroneBtn;
  Ref<Button> StealthBtn;
  int32_t FreezePrice = 0;
  int32_t DronePrice = 0;
  int32_t StealthPrice = 0;
  // How far left the closed panel sits: far enough to hide its buttons, which keep
  // a margin from the screen's edge when open.
  float FeaturePanelClosedX = -115.0f;
  Ref<Object> SeekerControls;
  Ref<Object> HiderControls;
  Ref<Object> DroneControls;
  Ref<Object> FindCounter;
  Ref<Object> SoundOnBtn;
  Ref<Object> SoundOffBtn;
  Ref<Object> LowImg;
  Ref<Object> HighImg;
  Ref<Text> Coinstxt;
  Ref<Text> RewardText;
  Ref<DoubleCoinsOffer> doubleCoinsOffer;  // told the level's reward at level complete

  static void describe(Describer<GameManager>& d);

  void awake() override;
  void start() override;
  void update() override;

  // Who holds the match still. Time runs again, at scale 1, only once nobody does:
  // resuming from the pause under an open briefing keeps the match standing.
  enum class TimeHold : uint8_t { Pause = 1, Briefing = 2 };
  void holdTime(TimeHold by);
  void releaseTime(TimeHold by);
  bool holdsTime() const { return timeHolds_ != 0; }

  // Screens and buttons.
  void ShowCoins();
  void CheckQualityStatus();
  void CheckSoundStatus();
  void Quality(int id);
  void Sound(int id);
  void PlaySound();
  void btn_pause();
  void btn_resume();
  // The game went to the background (focus lost, minimised, the phone's home button):
  // a running match pauses on the pause panel, without the pause button's interstitial,
  // and its sound waits for btn_resume. Saved progress is written at every change, so
  // it is already on disk.
  void PauseForFocusLoss();
  void btn_Replay();
  void btn_Next();
  void btn_MainMenu();

  // On-screen controls. Hiding the hider or seeker controls lets go of the axes too,
  // so a held joystick does not keep the character running.
  void ShowSeekerControls();
  void HideSeekerControls();
  void ShowHiderControls();
  void HideHiderControls();
  void ShowDroneControls();
  void HideDroneControls();
  void ShowFindCounter();
  void HideFindCounter();
  void ResetAllAxis();

  // Power-up panel.
  void EnableFeaturePanel();  // also re-checks the buttons against role and balance
  void DisableFeaturePanel();
  void OpenFeaturePanel();
  void CloseFeaturePanel();
  void CheckBonusStatus();
  void EnableButton(Button& btn);
  void DisableButton(Button& btn);
  // Takes the price of power-up id (0 freeze, 1 drone view, 2 stealth) and saves it.
  // It does not look at the balance: callers ask canBuy first.
  void SpendOnBonus(int id);
  // Whether power-up id applies in the saved role and the balance covers its price.
  bool canBuy(int id) const;
  int priceOf(int id) const;

  // Results.
  void LevelComplete();
  void GameOver();

 private:
  uint64_t backgroundsSeen_ = 0;
  bool soundHeldByFocusLoss_ = false;

  Sequence lateMenuGo();
  Sequence waitlevelComplete();
  Sequence waitGameOver();
  int levelCount(int role) const;
  void loadScene(std::string_view name);
  void slideFeaturePanel(float x, bool opening);
  void showPrices();
  void countCoinsDown(int from, int to);

  uint8_t timeHolds_ = 0;
  TweenHandle slide_;
  TweenHandle coinCount_;
};

}  // namespace lamplight
