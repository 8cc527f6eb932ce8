#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describe.h"

namespace lamplight {

class LevelManager;
class Text;

// The screens of a running match and its two endings. The first of LevelComplete and
// GameOver to be called decides the result for good; the other one then only sets
// its flag and writes its log line.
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

  static void describe(Describer<GameManager>& d);

  void awake() override;
  void start() override;

  // Screens and buttons.
  void ShowCoins();
  void CheckQualityStatus();
  void CheckSoundStatus();
  void Quality(int id);
  void Sound(int id);
  void PlaySound();
  void btn_pause();
  void btn_resume();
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

  // Results.
  void LevelComplete();
  void GameOver();

 private:
  Sequence lateMenuGo();
  Sequence waitlevelComplete();
  Sequence waitGameOver();
  int levelCount(int role) const;
  void loadScene(const char* name);
};

}  // namespace lamplight
