/*
 * Turns button presses on the debug panel into calls on the ad manager, and lets the panel step
 * between scenes. describe() publishes the handlers by name and awake() decides whether the
 * panel's object stays on. The ad handlers then fetch the manager afresh through manager() and
 * either forward one call or flip one of its flags. No manager pointer or ad state is kept here,
 * so what a press does depends on the manager's settings at that moment.
 */
#include "game/ads/AdsButtoncalling.h"

#include "game/ads/AdsManager.h"
#include "platform/core/Object.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/SceneManager.h"

namespace lamplight {
namespace {

// Goes through instance(), not existing(), so the first press builds a manager when there is none.
// The result is still null when the template cannot be made, which is why the handlers test it.
AdsManager* manager(Engine& engine) { return AdsManager::instance(engine); }

}  // namespace

void AdsButtoncalling::describe(Describer<AdsButtoncalling>& d) {
  // These strings are written out separately from the C++ names, so renaming a method does not
  // rename its operation.
  d.operation("shownativead", &AdsButtoncalling::shownativead)
      .operation("HideBanner", &AdsButtoncalling::HideBanner)
      .operation("ShowBanner", &AdsButtoncalling::ShowBanner)
      .operation("ShowInterstitial", &AdsButtoncalling::ShowInterstitial)
      .operation("ShowApplovin", &AdsButtoncalling::ShowApplovin)
      .operation("ShowChartBoost", &AdsButtoncalling::ShowChartBoost)
      .operation("ShowKestrelAd", &AdsButtoncalling::ShowKestrelAd)
      .operation("showfbinterstitial", &AdsButtoncalling::showfbinterstitial)
      .operation("ShowRewardeAd", &AdsButtoncalling::ShowRewardeAd)
      .operation("ShowApplovinRewardeAd", &AdsButtoncalling::ShowApplovinRewardeAd)
      .operation("ShowKestrelRewardeAd", &AdsButtoncalling::ShowKestrelRewardeAd)
      .operation("ShowFB_RewardedVideo", &AdsButtoncalling::ShowFB_RewardedVideo)
      .operation("ShowKestrelBanner", &AdsButtoncalling::ShowKestrelBanner)
      .operation("ShowAdmobBanner", &AdsButtoncalling::ShowAdmobBanner)
      .operation("ShowFBBanner", &AdsButtoncalling::ShowFBBanner)
      .operation("NextScene", &AdsButtoncalling::NextScene)
      .operation("PrevScene", &AdsButtoncalling::PrevScene)
      .operation("OnAdmobToggle", &AdsButtoncalling::OnAdmobToggle)
      .operation("OnKestrelToggle", &AdsButtoncalling::OnKestrelToggle)
      .operation("OnApplovinToggle", &AdsButtoncalling::OnApplovinToggle)
      .operation("OnChartboostToggle", &AdsButtoncalling::OnChartboostToggle)
      .operation("OnFacebookToggle", &AdsButtoncalling::OnFacebookToggle)
      .operation("TogglePanel", &AdsButtoncalling::TogglePanel);
  d.field("panel", &AdsButtoncalling::panel);
}

void AdsButtoncalling::awake() {
  // The flag is read once, here, so it has to be set before this component wakes; setting it later
  // does not switch the object back on.
  if (!allowed) object().setActive(false);
}

void AdsButtoncalling::TogglePanel() {
  // Flips the panel's own active state instead of a separate flag, so the two cannot drift apart.
  if (panel) panel->setActive(!panel->activeSelf());
}

void AdsButtoncalling::shownativead() { if (auto* m = manager(engine())) m->ShowNativeAd_Admob(true); }
void AdsButtoncalling::HideBanner() { if (auto* m = manager(engine())) m->HideBanner(); }
void AdsButtoncalling::ShowBanner() { if (auto* m = manager(engine())) m->ShowBanner(0.5f); }
// Enters the chain directly, without the full-screen check in Show_Priority_InterStitialAd. When
// no Admob ad is loaded the chain moves on to AppLovin, so this button can show another network's
// ad.
void AdsButtoncalling::ShowInterstitial() { if (auto* m = manager(engine())) m->ShowInterstitial_Admob(); }
void AdsButtoncalling::ShowApplovin() { if (auto* m = manager(engine())) m->ShowAppLovin(); }
void AdsButtoncalling::ShowChartBoost() { if (auto* m = manager(engine())) m->ShowChartBoost(); }
void AdsButtoncalling::ShowKestrelAd() { if (auto* m = manager(engine())) m->ShowKestrelAd(); }
// A press with no ad loaded only starts a load; a press after the load has finished shows it.
void AdsButtoncalling::showfbinterstitial() { if (auto* m = manager(engine())) m->ShowInterstitial_FB(); }
void AdsButtoncalling::ShowRewardeAd() { if (auto* m = manager(engine())) m->ShowAdmob_RewardAd(); }
void AdsButtoncalling::ShowApplovinRewardeAd() { if (auto* m = manager(engine())) m->ShowApplovinRewardedVideo(); }
void AdsButtoncalling::ShowKestrelRewardeAd() { if (auto* m = manager(engine())) m->ShowKestrel_RewardAd(); }
void AdsButtoncalling::ShowFB_RewardedVideo() { if (auto* m = manager(engine())) m->Show_FB_RewardedVideo(); }
// The manager hands back a Sequence, and this component, not the manager, starts it.
void AdsButtoncalling::ShowKestrelBanner() { if (auto* m = manager(engine())) startSequence(m->Show_Kestrel_BannerWhenReady()); }
void AdsButtoncalling::ShowAdmobBanner() { if (auto* m = manager(engine())) m->ShowAdmob_Banner(); }
void AdsButtoncalling::ShowFBBanner() { if (auto* m = manager(engine())) m->LoadBanner_FB(); }

void AdsButtoncalling::NextScene() {
  auto& scenes = engine().service<SceneManager>();
  // Steps by build index: from scene 2 this loads scene 3.
  scenes.loadScene(scenes.activeSceneBuildIndex() + 1);
}

void AdsButtoncalling::PrevScene() {
  auto& scenes = engine().service<SceneManager>();
  scenes.loadScene(scenes.activeSceneBuildIndex() - 1);
}

// The toggles change only the flag: no SDK is initialised or shut down here. The manager's show
// and request methods read the flags when called, so a flip counts from the next call.
void AdsButtoncalling::OnAdmobToggle() { if (auto* m = manager(engine())) m->Enable_AdmobAdNetwork = !m->Enable_AdmobAdNetwork; }
void AdsButtoncalling::OnKestrelToggle() { if (auto* m = manager(engine())) m->Enable_KestrelAdNetwork = !m->Enable_KestrelAdNetwork; }
void AdsButtoncalling::OnApplovinToggle() { if (auto* m = manager(engine())) m->Enable_ApplovinAdNetwork = !m->Enable_ApplovinAdNetwork; }
void AdsButtoncalling::OnChartboostToggle() { if (auto* m = manager(engine())) m->Enable_ChartboostAdNetwork = !m->Enable_ChartboostAdNetwork; }
void AdsButtoncalling::OnFacebookToggle() { if (auto* m = manager(engine())) m->Enable_FaceBookAdNetwork = !m->Enable_FaceBookAdNetwork; }

}  // namespace lamplight
