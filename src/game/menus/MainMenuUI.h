#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>
#include <vector>

namespace lamplight {

class RectTransform;

// The main menu: Play, the settings panel (graphics quality, sound), the exit panel
// (also opened by the back key) and the outward links.
class MainMenuUI : public Component {
 public:
  Ref<Object> TemporaryLoading;  // shown once Play is pressed
  Ref<Object> SettingsBg;
  Ref<Object> SettingsPanel;  // opens and closes by scaling
  Ref<Object> SoundOnBtn;
  Ref<Object> SoundOffBtn;
  Ref<Object> LowImg;
  Ref<Object> HighImg;
  Ref<Object> ExitPanel;  // opens and closes by scaling
  Ref<Object> ExitBg;
  TemplateName SoundManag;  // the sound manager made when the run has none yet
  std::vector<Ref<Object>> lines;
  std::vector<Ref<RectTransform>> linesEndPoint;  // one per line

  static void describe(Describer<MainMenuUI>& d);

  void start() override;
  void update() override;

  void btn_Play();
  void SettingsEnable();
  void SettingsDisable();
  void Quality(int id);
  void Sound(int id);
  void ExitPan(int id);
  void Exit();
  void btn_More_Fun();
  void btn_rate_Now();
  void PrivacyPolicy();

  void PlaySound();
  void CheckQualityStatus();
  void CheckSoundStatus();
  void StartLines();

 private:
  void countEntry();
  void openPanel(const Ref<Object>& panel, const Ref<Object>& background, float seconds);
  void closePanel(const Ref<Object>& panel, const Ref<Object>& background, float seconds);
  void MoveAction(Object& obj, const RectTransform& to, float time);
};

}  // namespace lamplight
