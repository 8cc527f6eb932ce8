/*
 * Runs the main menu, from entry until Play loads the level selection scene. Entry first undoes
 * what a match may have left behind, then counts the visit, refreshes the quality and sound marks,
 * and sets the decorative lines and the banner going. After that the menu is driven by its
 * operations and the Escape key. Settings and exit share one open and close pair built on
 * scalePanel, so a reopened panel ends its own unfinished close. Engine-wide state such as volume
 * and time scale is changed directly, so it outlives this scene.
 */
#include "game/menus/MainMenuUI.h"

#include "game/ads/AdsManager.h"
#include "game/menus/PanelScale.h"
#include "game/progress/Preferences.h"
#include "game/shell/SceneNames.h"
#include "game/shell/SettingsMarks.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Switch.h"
#include "platform/render/Renderer.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetTweens.h"

namespace lamplight {


void MainMenuUI::describe(Describer<MainMenuUI>& d) {
  d.field("TemporaryLoading", &MainMenuUI::TemporaryLoading)
      .field("SettingsBg", &MainMenuUI::SettingsBg)
      .field("SettingsPanel", &MainMenuUI::SettingsPanel)
      .field("SoundOnBtn", &MainMenuUI::SoundOnBtn)
      .field("SoundOffBtn", &MainMenuUI::SoundOffBtn)
      .field("LowImg", &MainMenuUI::LowImg)
      .field("HighImg", &MainMenuUI::HighImg)
      .field("ExitPanel", &MainMenuUI::ExitPanel)
      .field("ExitBg", &MainMenuUI::ExitBg)
      .field("SoundManag", &MainMenuUI::SoundManag)
      .field("lines", &MainMenuUI::lines)
      .field("linesEndPoint", &MainMenuUI::linesEndPoint)
      ;
  d.operation("btn_Play", &MainMenuUI::btn_Play)
      .operation("SettingsEnable", &MainMenuUI::SettingsEnable)
      .operation("SettingsDisable", &MainMenuUI::SettingsDisable)
      .operation("Quality", &MainMenuUI::Quality)
      .operation("Sound", &MainMenuUI::Sound)
      .operation("ExitPan", &MainMenuUI::ExitPan)
      .operation("Exit", &MainMenuUI::Exit)
      .operation("btn_More_Fun", &MainMenuUI::btn_More_Fun)
      .operation("btn_rate_Now", &MainMenuUI::btn_rate_Now)
      .operation("PrivacyPolicy", &MainMenuUI::PrivacyPolicy)
      .operation("StartLines", &MainMenuUI::StartLines);
}

void MainMenuUI::start() {
  setActive(TemporaryLoading, false);
  // A match may have left the sound paused and time stopped.
  AudioListener::pause = false;
  engine().clock().setTimeScale(1.0f);
  countEntry();
  CheckQualityStatus();
  CheckSoundStatus();
  // The marks above are set at once, while the lines wait 0.2 s before their first move.
  invoke(&MainMenuUI::StartLines, 0.2f);
  if (AdsManager* ads = AdsManager::instance(engine())) ads->ShowBanner(0.5f);
}

void MainMenuUI::update() {
  // Read per frame, where a key-down is true in exactly one frame per press.
  if (engine().input().keyDown(Key::Escape)) ExitPan(1);
}

// Adds this visit to the saved count and reads it back. A stored 7 becomes 8, and 8 % 8 == 0 gives
// the extra log line; the next one comes at 16.
void MainMenuUI::countEntry() {
  auto& prefs = Preferences::Instance();
  prefs.setRateUs(prefs.RateUs() + 1);
  log::line(std::to_string(prefs.RateUs()));
  if (prefs.RateUs() % 8 == 0) log::line("in rateus");
}

void MainMenuUI::btn_Play() {
  PlaySound();
  // The cover goes up before the load is requested, so it is already active while the next scene
  // loads.
  setActive(TemporaryLoading, true);
  engine().service<SceneManager>().loadScene(scenes::kLevelSelection);
}

void MainMenuUI::SettingsEnable() {
  PlaySound();
  openPanel(SettingsPanel, SettingsBg, 0.4f);
}

void MainMenuUI::SettingsDisable() {
  PlaySound();
  closePanel(SettingsPanel, SettingsBg, 0.4f);
}

void MainMenuUI::Quality(int id) {
  // The menu's high level is 4; the match's own toggle uses the top level, 5.
  if (id == 1) engine().service<Renderer>().setQualityLevel(4);
  else if (id == 0) engine().service<Renderer>().setQualityLevel(0);
  // What is saved is the button's id, 0 or 1, not the renderer level: high is stored as 1 while
  // the renderer runs at 4. The marks are refreshed last, after both have changed.
  Preferences::Instance().setQuality(id);
  CheckQualityStatus();
}

void MainMenuUI::Sound(int id) {
  AudioListener::volume = static_cast<float>(id);  // for this run only, never saved
  CheckSoundStatus();
}

// Takes 1 to open and 0 to close; another id only clicks. The Escape key comes through here with
// 1, so it opens the panel but never closes it.
void MainMenuUI::ExitPan(int id) {
  PlaySound();
  if (id == 1) openPanel(ExitPanel, ExitBg, 0.3f);
  else if (id == 0) closePanel(ExitPanel, ExitBg, 0.3f);
}

void MainMenuUI::Exit() { engine().app().quit(); }

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  // The ads manager may be absent, so it is looked up at each press, and without one the button
  // only clicks.
  if (AdsManager* ads = AdsManager::instance(engine())) ads->MoreApps();
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  if (AdsManager* ads = AdsManager::instance(engine())) ads->RateUs();
}

void MainMenuUI::PrivacyPolicy() {
  PlaySound();
  if (AdsManager* ads = AdsManager::instance(engine())) ads->PrivacyPolicy();
}

void MainMenuUI::PlaySound() {
  // The main menu is where the run's sound manager is made, the first time it clicks.
  if (!SoundManager::instance(engine()) && !SoundManag.name.empty())
    engine().service<SceneManager>().instantiate(SoundManag.name);
  // Runs after the creation above so that the first press can be heard too. With no manager and an
  // empty template name, nothing is created.
  SoundManager::clickIfPresent();
}

void MainMenuUI::CheckQualityStatus() { showQualityMarks(LowImg, HighImg); }

void MainMenuUI::CheckSoundStatus() { showSoundButtons(SoundOnBtn, SoundOffBtn); }

void MainMenuUI::StartLines() {
  // Pairs are matched by index up to the shorter list: five lines with three end points move only
  // the first three. Each gets its own duration between 1 and 3 s, so the lines drift out of step.
  for (size_t i = 0; i < lines.size() && i < linesEndPoint.size(); ++i) {
    const float seconds = engine().random().range(1.0f, 3.0f);
    if (lines[i] && linesEndPoint[i]) MoveAction(*lines[i], *linesEndPoint[i], seconds);
  }
}

void MainMenuUI::MoveAction(Object& obj, const RectTransform& to, float time) {
  auto* rect = obj.getComponent<RectTransform>();
  if (!rect) return;
  // Loops without end and ignores the time scale, so the lines keep moving even when a time-scale
  // key slows the clock.
  tweenAnchoredPosition(*rect, to.anchoredPosition, time).setLoop(TweenHandle::forever).setIgnoreTimeScale();
}

void MainMenuUI::openPanel(const Ref<Object>& panel, const Ref<Object>& background, float seconds) {
  setActive(background, true);
  // BackOut carries the scale slightly past 1 before it settles, which gives the panel its pop.
  if (panel) scalePanel(*panel, 1.0f, seconds).setEase(Ease::BackOut);
}

void MainMenuUI::closePanel(const Ref<Object>& panel, const Ref<Object>& background, float seconds) {
  // With no panel there is no tween whose end could hide the background, so it is hidden at once.
  if (!panel) return setActive(background, false);
  // The background stays until the panel has shrunk to 0. The callback copies the reference,
  // because the parameter is gone by the time the tween ends.
  scalePanel(*panel, 0.0f, seconds).setEase(Ease::QuadIn).onComplete([background] { setActive(background, false); });
}

}  // namespace lamplight
