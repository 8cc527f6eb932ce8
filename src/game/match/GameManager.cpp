/*
 * Carries a match from its start to a win or a loss: it switches panels and controls, holds the
 * clock, pays coins and moves the level numbers in Preferences. LevelComplete and GameOver each
 * act once, and whichever comes first decides the ending, stops the timer and starts the sequence
 * that shows its panel. A match can be paused by the button or by a return from the background;
 * both take the same hold on time, which btn_resume releases. btn_Next stores the level to play
 * before it loads the loading scene.
 */
#include "game/match/GameManager.h"

#include "game/ads/AdsManager.h"
#include "game/ads/DoubleCoinsOffer.h"
#include "game/match/LevelManager.h"
#include "game/match/Role.h"
#include "game/match/Timer.h"
#include "game/progress/Preferences.h"
#include "game/progress/Saturating.h"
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
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

using namespace match;

void GameManager::describe(Describer<GameManager>& d) {
  d.field("pnLevelComplete", &GameManager::pnLevelComplete)
      .field("pnGamePlay", &GameManager::pnGamePlay)
      .field("pnGameOver", &GameManager::pnGameOver)
      .field("pnPause", &GameManager::pnPause)
      .field("nextButton", &GameManager::nextButton)
      .field("pnPleaseWait", &GameManager::pnPleaseWait)
      .field("levelManager", &GameManager::levelManager)
      .field("FeaturePanel", &GameManager::FeaturePanel)
      .field("OpenBtn", &GameManager::OpenBtn)
      .field("CloseBtn", &GameManager::CloseBtn)
      .field("FreezeBtn", &GameManager::FreezeBtn)
      .field("DroneBtn", &GameManager::DroneBtn)
      .field("StealthBtn", &GameManager::StealthBtn)
      .field("FreezePrice", &GameManager::FreezePrice)
      .field("DronePrice", &GameManager::DronePrice)
      .field("StealthPrice", &GameManager::StealthPrice)
      .field("FeaturePanelClosedX", &GameManager::FeaturePanelClosedX)
      .field("SeekerControls", &GameManager::SeekerControls)
      .field("HiderControls", &GameManager::HiderControls)
      .field("DroneControls", &GameManager::DroneControls)
      .field("FindCounter", &GameManager::FindCounter)
      .field("SoundOnBtn", &GameManager::SoundOnBtn)
      .field("SoundOffBtn", &GameManager::SoundOffBtn)
      .field("LowImg", &GameManager::LowImg)
      .field("HighImg", &GameManager::HighImg)
      .field("Coinstxt", &GameManager::Coinstxt)
      .field("RewardText", &GameManager::RewardText)
      .field("doubleCoinsOffer", &GameManager::doubleCoinsOffer);
  d.operation("Quality", &GameManager::Quality)
      .operation("Sound", &GameManager::Sound)
      .operation("PlaySound", &GameManager::PlaySound)
      .operation("btn_pause", &GameManager::btn_pause)
      .operation("btn_resume", &GameManager::btn_resume)
      .operation("btn_Replay", &GameManager::btn_Replay)
      .operation("btn_Next", &GameManager::btn_Next)
      .operation("btn_MainMenu", &GameManager::btn_MainMenu)
      .operation("ShowSeekerControls", &GameManager::ShowSeekerControls)
      .operation("HideSeekerControls", &GameManager::HideSeekerControls)
      .operation("ShowHiderControls", &GameManager::ShowHiderControls)
      .operation("HideHiderControls", &GameManager::HideHiderControls)
      .operation("ShowDroneControls", &GameManager::ShowDroneControls)
      .operation("HideDroneControls", &GameManager::HideDroneControls)
      .operation("ShowFindCounter", &GameManager::ShowFindCounter)
      .operation("HideFindCounter", &GameManager::HideFindCounter)
      .operation("EnableFeaturePanel", &GameManager::EnableFeaturePanel)
      .operation("DisableFeaturePanel", &GameManager::DisableFeaturePanel)
      .operation("OpenFeaturePanel", &GameManager::OpenFeaturePanel)
      .operation("CloseFeaturePanel", &GameManager::CloseFeaturePanel)
      .operation("CheckBonusStatus", &GameManager::CheckBonusStatus)
      .operation("SpendOnBonus", &GameManager::SpendOnBonus);
}

void GameManager::awake() {
  Instance = this;
  // Takes the count as it stands now, so that times in the background before this match do not
  // pause it in its first update.
  backgroundsSeen_ = engine().app().backgroundCount();
}

void GameManager::start() {
  // The level-complete sequence paused the sound of the match before this scene.
  AudioListener::pause = false;
  setActive(pnPleaseWait, false);
  // The scene's own reference wins and the search is only a fallback. levelCount depends on this
  // pointer and answers 0 without it.
  if (!levelManager) levelManager = engine().findObjectOfType<LevelManager>(true);
  CheckQualityStatus();
  CheckSoundStatus();
  ShowCoins();
  showPrices();
}

void GameManager::update() {
  // Looked at every frame, time scale or not: a phone runs no frames while away, so
  // the pause shows on the first frame back.
  const uint64_t backgrounds = engine().app().backgroundCount();
  // Compares counts rather than testing a flag, so several trips to the background between two
  // frames still make one pause.
  if (backgrounds == backgroundsSeen_) return;
  backgroundsSeen_ = backgrounds;
  PauseForFocusLoss();
}

void GameManager::ShowCoins() {
  coinCount_.cancel();  // the balance shown now is the final word
  if (Coinstxt) Coinstxt->text = std::to_string(Preferences::Instance().Coins()) + " $";
}

void GameManager::CheckQualityStatus() { showQualityMarks(LowImg, HighImg); }

void GameManager::CheckSoundStatus() { showSoundButtons(SoundOnBtn, SoundOffBtn); }

// Ids 1 and 0 set the renderer to level 5 and 0. The id itself is what gets saved, not the
// renderer's level, and the marks are refreshed last, after the new choice is in place.
void GameManager::Quality(int id) {
  // The match's "high" is the top level; the main menu's own button uses 4.
  if (id == 1) engine().service<Renderer>().setQualityLevel(5);
  else if (id == 0) engine().service<Renderer>().setQualityLevel(0);
  Preferences::Instance().setQuality(id);
  PlaySound();
  CheckQualityStatus();
}

void GameManager::Sound(int id) {
  // The click is asked for before the volume changes, so switching the sound off still starts its
  // click at the old volume.
  PlaySound();
  AudioListener::volume = static_cast<float>(id);  // for this run only, never saved
  CheckSoundStatus();
}

void GameManager::PlaySound() { SoundManager::clickIfPresent(); }

// Each holder owns a bit in timeHolds_, so holding twice under the same name counts once and one
// release undoes it.
void GameManager::holdTime(TimeHold by) {
  timeHolds_ |= static_cast<uint8_t>(by);
  engine().clock().setTimeScale(0.0f);
}

void GameManager::releaseTime(TimeHold by) {
  // The inner cast is undone by integer promotion in ~, hence the outer one. Time runs again only
  // when no bit is left: if a briefing and the pause panel both hold it, releasing Pause clears
  // one bit and the clock stays at 0.
  timeHolds_ &= static_cast<uint8_t>(~static_cast<uint8_t>(by));
  if (timeHolds_ == 0) engine().clock().setTimeScale(1.0f);
}

void GameManager::btn_pause() {
  PlaySound();
  holdTime(TimeHold::Pause);
  setActive(pnGamePlay, false);
  setActive(pnPause, true);
  if (AdsManager* ads = AdsManager::instance(engine())) ads->Show_Priority_InterStitialAd(AdNetworkPriorities::chartboost);
}

void GameManager::PauseForFocusLoss() {
  // A finished match has its result panel up or on the way, and the pause panel must not cover it.
  if (isCompleted || isOver) return;
  // Done before the check for an open pause panel, so a match paused by the button falls silent
  // too. The flag is set only when this call did the muting; sound that was already paused by
  // something else is then left alone by btn_resume.
  if (!AudioListener::pause) {
    AudioListener::pause = true;
    soundHeldByFocusLoss_ = true;
  }
  if (pnPause && pnPause->activeSelf()) return;  // already paused
  log::info("match: paused, the game lost focus");
  // The pause panel's own hold: btn_resume lets go of it, and a briefing's hold stays.
  holdTime(TimeHold::Pause);
  setActive(pnGamePlay, false);
  setActive(pnPause, true);
}

void GameManager::btn_resume() {
  // The sound comes back before PlaySound, otherwise the click would be asked for while the
  // listener is still paused.
  if (soundHeldByFocusLoss_) {
    soundHeldByFocusLoss_ = false;
    AudioListener::pause = false;
  }
  PlaySound();
  releaseTime(TimeHold::Pause);
  setActive(pnGamePlay, true);
  setActive(pnPause, false);
}

// Leaves the stored level number alone, which is the difference from btn_Next.
void GameManager::btn_Replay() {
  PlaySound();
  setActive(pnPleaseWait, true);
  loadScene(scenes::kLoadingScene);
}

void GameManager::btn_Next() {
  auto& prefs = Preferences::Instance();
  const int role = prefs.GameState();
  // Raises only the level of the role being played and stops at the last one: with 10 levels, 9
  // becomes 10 and 10 stays 10. The number is written before the loading scene is asked for.
  if (role == kHiderRole && prefs.HiderLevel() < levelCount(kHiderRole))
    prefs.setHiderLevel(prefs.HiderLevel() + 1);
  else if (role == kSeekerRole && prefs.SeekerLevel() < levelCount(kSeekerRole))
    prefs.setSeekerLevel(prefs.SeekerLevel() + 1);
  setActive(pnPleaseWait, true);
  PlaySound();
  loadScene(scenes::kLoadingScene);
}

void GameManager::btn_MainMenu() {
  // Back to normal time first, or a press while paused would never finish its wait.
  engine().clock().setTimeScale(1.0f);
  startSequence(lateMenuGo());
  PlaySound();
}

// The wait panel goes up before the half-second wait, so it covers the screen until the menu is
// loaded.
Sequence GameManager::lateMenuGo() {
  setActive(pnPleaseWait, true);
  co_await wait(0.5f);
  loadScene(scenes::kMainMenu);
}

// Once the match is lost, the three Show...Controls methods do nothing, so a late call cannot
// bring controls back over the result. The Hide...Controls methods work at any time.
void GameManager::ShowSeekerControls() {
  if (!isOver) setActive(SeekerControls, true);
}

void GameManager::HideSeekerControls() {
  setActive(SeekerControls, false);
  // A button held while its controls vanish may never report its release, so the axes are cleared
  // here.
  ResetAllAxis();
}

void GameManager::ShowHiderControls() {
  if (!isOver) setActive(HiderControls, true);
}

void GameManager::HideHiderControls() {
  setActive(HiderControls, false);
  ResetAllAxis();
}

void GameManager::ShowDroneControls() {
  if (!isOver) setActive(DroneControls, true);
}

void GameManager::HideDroneControls() {
  setActive(DroneControls, false);
  // A joystick held as its controls vanish would keep the drone camera drifting.
  auto& input = engine().input();
  input.resetAxis("DroneVertical");
  input.resetAxis("DroneHorizontal");
}

void GameManager::ShowFindCounter() { setActive(FindCounter, true); }

void GameManager::HideFindCounter() { setActive(FindCounter, false); }

// Covers the walking characters' axes; the drone's two are cleared in HideDroneControls.
void GameManager::ResetAllAxis() {
  auto& input = engine().input();
  input.resetAxis("sprint");
  input.resetAxis("Vertical");
  input.resetAxis("crouch");
}

void GameManager::LevelComplete() {
  if (isCompleted) return;
  // Set even when the match is already lost, so both flags can be true; the check of isOver below
  // then keeps the reward and the win sequence from following a loss. GameOver does the same the
  // other way round.
  isCompleted = true;
  log::line("Level Complete Fun");
  if (isOver) return;

  auto& prefs = Preferences::Instance();
  // The reward and the next level's unlock, which the sequence makes before its first
  // wait, reach the disk in one save.
  Preferences::SaveTogether oneSave(prefs);
  if (prefs.GameState() == kSeekerRole) {
    // Read before StopTime further down. Without a timer the seconds count as 0 and the minimum
    // reward applies.
    const float secondsLeft = Timer::Instance ? Timer::Instance->totalTime : 0.0f;
    const int wholeSeconds = static_cast<int>(std::trunc(secondsLeft));
    // 100 coins for each whole second left, but at least 500: 42.7 seconds give 4200, while 3.9
    // seconds give 300 and are raised to 500.
    const int reward = std::max(100 * wholeSeconds, 500);
    if (RewardText) RewardText->text = std::to_string(reward);
    prefs.setCoins(saturatingAdd(prefs.Coins(), reward));
    // The offer is told the same amount that was just paid and shown, and so is it in the other
    // branch.
    if (doubleCoinsOffer) doubleCoinsOffer->levelReward = reward;
  } else {
    prefs.setCoins(saturatingAdd(prefs.Coins(), 1000));
    if (RewardText) RewardText->text = "1000";
    if (doubleCoinsOffer) doubleCoinsOffer->levelReward = 1000;
  }
  // Comes after the payment, since it reads the balance from Preferences.
  ShowCoins();
  ResetAllAxis();
  if (Timer::Instance) Timer::Instance->StopTime();
  startSequence(waitlevelComplete());
}

Sequence GameManager::waitlevelComplete() {
  auto& prefs = Preferences::Instance();
  const int role = prefs.GameState();
  log::line("Level Complete" + std::to_string(role));
  log::line("Seeker level= " + std::to_string(prefs.SeekerLevel()) +
            " Seeker Unlock= " + std::to_string(prefs.SeekerLevelUnlock()));
  DisableFeaturePanel();

  if (role == kHiderRole) {
    engine().service<Analytics>().customEvent("level_complete2", {{"level_index", prefs.HiderLevel()}});
    HideHiderControls();
    // Only finishing the newest unlocked level opens another: with level 3 unlocked, winning 3
    // unlocks 4, while replaying 2 changes nothing. The last level unlocks none.
    if (prefs.HiderLevel() == prefs.HiderLevelUnlock() && prefs.HiderLevelUnlock() < levelCount(kHiderRole))
      prefs.setHiderLevelUnlock(prefs.HiderLevelUnlock() + 1);
    if (prefs.HiderLevel() % 2 == 1)
      if (AdsManager* ads = AdsManager::instance(engine())) ads->InAppReview();
  } else if (role == kSeekerRole) {
    if (AdsManager* ads = AdsManager::instance(engine())) ads->KestrelAnalytics_levelComplete(prefs.SeekerLevel());
    HideSeekerControls();
    if (prefs.SeekerLevel() == prefs.SeekerLevelUnlock() && prefs.SeekerLevelUnlock() < levelCount(kSeekerRole)) {
      log::line("Seeker comlete");
      prefs.setSeekerLevelUnlock(prefs.SeekerLevelUnlock() + 1);
    }
    // Odd level numbers only: after 1, 3, 5 and so on.
    if (prefs.SeekerLevel() % 2 == 1)
      if (AdsManager* ads = AdsManager::instance(engine())) ads->InAppReview();
  }

  setActive(pnGamePlay, false);
  setActive(pnLevelComplete, true);
  if (role == kHiderRole || role == kSeekerRole) {
    const int level = role == kHiderRole ? prefs.HiderLevel() : prefs.SeekerLevel();
    // Without a level manager levelCount is 0, so the button is hidden then as well.
    if (level >= levelCount(role)) setActive(nextButton, false);  // the last level has no next one
  }

  // Everything above runs before this wait, so the saves and the result panel do not depend on it;
  // only the silence and the ad come two seconds later.
  co_await wait(2.0f);
  // The next scene's GameManager, or the main menu, lets the sound go on again.
  AudioListener::pause = true;
  if (AdsManager* ads = AdsManager::instance(engine())) ads->Show_Priority_InterStitialAd(AdNetworkPriorities::Kestrel);
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  log::line("Game Over Fun");
  // A match already won keeps its result: the flag is set, but no panel or sequence follows.
  if (isCompleted) return;
  if (Timer::Instance) Timer::Instance->StopTime();
  startSequence(waitGameOver());
}

Sequence GameManager::waitGameOver() {
  ResetAllAxis();
  // A lost match sells no more power-ups, as a won one does not.
  DisableFeaturePanel();
  setActive(pnGameOver, true);
  setActive(pnGamePlay, false);
  if (AdsManager* ads = AdsManager::instance(engine())) ads->Show_Priority_InterStitialAd(AdNetworkPriorities::applovin);
  // There is no wait in this sequence; co_return is what makes the function a coroutine that
  // startSequence can take.
  co_return;
}

// The 0 given without a level manager keeps btn_Next and the unlocking from raising any level
// number.
int GameManager::levelCount(int role) const { return levelManager ? levelManager->levelCount(role) : 0; }

void GameManager::loadScene(std::string_view name) { engine().service<SceneManager>().loadScene(name); }

}  // namespace lamplight
