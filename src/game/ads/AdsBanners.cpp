// Banners by network order (Facebook, AdMob, Kestrel, a failed load handing over to
// the next) and the one AdMob native ad on its panel.
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsManager.h"
#include "platform/core/Object.h"
#include "platform/render/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lamplight {
namespace {

// With TestAdsEnable set, these two unit ids replace the configured banner and native ones.
constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kSampleNative = "ca-app-pub-3940256099942544/2247696110";

}  // namespace

// Starts one network only, the first whose banner switch is on. The others come in later through
// failure handlers: a failed Facebook load tries AdMob, or Kestrel if AdMob's banner is off, and a
// failed AdMob load goes to Kestrel.
void AdsManager::InitializeBanner() {
  trace("InitializeBanner At Adsmanager");
  if (EnableFaceBook_Banner) LoadBanner_FB();
  else if (EnableAdmob_Banner) RequestBanner_Admob();
  else if (EnableKestrel_Banner) startSequence(Show_Kestrel_BannerWhenReady());
}

void AdsManager::ShowBanner(float delay) {
  auto& kestrel = engine().service<KestrelAds>();
  // A loaded Kestrel banner is hidden at once, so it doesn't stay up during the delay.
  if (kestrel.BannerIsLoaded()) kestrel.BannerHide(false);
  startSequence(ShowBanner_Delay(delay));
}

Sequence AdsManager::ShowBanner_Delay(float delay) {
  co_await wait(delay);
  trace("ShowBanner At Adsmanager");
  // The switches are read after the wait, so a change made during the delay counts.
  if (EnableFaceBook_Banner) Show_Banner_FB(true);
  else if (EnableAdmob_Banner) ShowAdmob_Banner();
  else if (EnableKestrel_Banner) Show_KestrelBanner(true);
}

// The networks are put away differently: the AdMob view is hidden but kept for a later Show, while
// the Facebook view is disposed and must be loaded again.
void AdsManager::HideBanner() {
  trace("HideBanner At Adsmanager");
  HideAdmob_Banner();
  Show_Banner_FB(false);
  Show_KestrelBanner(false);
  // Show_Kestrel_BannerWhenReady shows nothing while one of these flags is set, so they are
  // cleared along with the banners.
  KestrelBannerLoaded = false;
  FaceBookBannerLoaded = false;
  AdmobBannerLoaded = false;
}

void AdsManager::Show_Banner_FB(bool isShow) {
  if (!Enable_FaceBookAdNetwork) return;
  trace("Loading Banner At Adsmanager");
  if (isShow) {
    // Showing means a fresh load; the banner appears once AdViewDidLoad reports success.
    LoadBanner_FB();
  } else if (adView_FBbanner) {
    adView_FBbanner->Dispose();
    adView_FBbanner.reset();
  }
}

void AdsManager::LoadBanner_FB() {
  // The old view goes before the network switch is tested, so none is left behind when the network
  // is off.
  if (adView_FBbanner) {
    adView_FBbanner->Dispose();
    adView_FBbanner.reset();
  }
  if (!Enable_FaceBookAdNetwork) return;
  trace("Loading Banner At Adsmanager");
  auto view = std::make_shared<audience::AdView>(engine(), FB_Banner_AndroidID, audience::AdSize::BANNER_HEIGHT_50);
  // The slot is filled before LoadAd because the handlers accept reports only from the view stored
  // in it.
  adView_FBbanner = view;
  view->Register(object());
  std::weak_ptr<audience::AdView> weak = view;
  // Reports of a disposed or replaced view reach nobody.
  auto current = [weak] {
    AdsManager* manager = existing();
    auto self = weak.lock();
    return manager && self && self == adView_FBbanner ? manager : nullptr;
  };
  view->AdViewDidLoad = [current] {
    if (AdsManager* m = current()) {
      m->trace("Banner loaded.");
      m->FaceBookBannerLoaded = true;
      adView_FBbanner->Show(m->FB_BannerAdViewPosition);
    }
  };
  view->AdViewDidFailWithError = [current](const std::string& error) {
    if (AdsManager* m = current()) {
      m->trace("Banner failed to load with error: " + error);
      m->FaceBookBannerLoaded = false;
      adView_FBbanner->Dispose();
      adView_FBbanner.reset();
      // The failed view is already gone from the slot, so the next network starts with no Facebook
      // view held.
      if (m->EnableAdmob_Banner) m->RequestBanner_Admob();
      else if (m->EnableKestrel_Banner) m->startSequence(m->Show_Kestrel_BannerWhenReady());
    }
  };
  view->AdViewWillLogImpression = [current] {
    if (AdsManager* m = current()) m->trace("Banner logged impression.");
  };
  view->AdViewDidClick = [current] {
    if (AdsManager* m = current()) m->trace("Banner clicked.");
  };
  view->LoadAd();
}

void AdsManager::RequestBanner_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  trace("RequestBanner Admob At Adsmanager");
  const std::string unit = TestAdsEnable ? kSampleBanner : AdmobBanner_Android_Id;
  // The old view is destroyed before its replacement is made, so two AdMob banners are never held
  // in the slot's place.
  if (admob_BannerView) {
    admob_BannerView->Destroy();
    admob_BannerView.reset();
  }
  admob_BannerView = std::make_shared<admob::BannerView>(engine(), unit, admob::AdSize{320, 50}, Admob_BannerPosition);
  const admob::AdRequest request = consentRequest();
  // Registration reads the slot, so it must follow the assignment above, and it precedes LoadAd so
  // that no report is missed. Without an AdmobEvent instance the banner is still requested, but
  // nothing sets its flag or falls back to Kestrel.
  if (AdmobEvent::instance) AdmobEvent::instance->RegisterAdmobBannerEvent();
  admob_BannerView->LoadAd(request);
  admob_BannerView->Show();
}

void AdsManager::ShowAdmob_Banner() {
  if (!Enable_AdmobAdNetwork) return;
  trace("ShowAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Show();
}

void AdsManager::HideAdmob_Banner() {
  if (!Enable_AdmobAdNetwork) return;
  trace("HideAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Hide();
}

void AdsManager::Show_KestrelBanner(bool isShow) {
  if (!Enable_KestrelAdNetwork) return;
  trace("Show_KestrelBanner At Adsmanager");
  auto& kestrel = engine().service<KestrelAds>();
  const bool loaded = kestrel.BannerIsLoaded();
  if (isShow) {
    // A loaded banner is shown directly; otherwise a sequence waits until the placement is ready.
    if (loaded) kestrel.BannerShow(Kestrel_Android_Banner_PlacementId);
    else startSequence(Show_Kestrel_BannerWhenReady());
  } else if (loaded) {
    kestrel.BannerHide(false);
  }
}

Sequence AdsManager::Show_Kestrel_BannerWhenReady() {
  if (!Enable_KestrelAdNetwork) {
    // Even with the network off, the sequence takes one frame before it ends.
    co_await nextFrame();
    co_return;
  }
  trace("Show_Kestrel_BannerWhenReady At Adsmanager");
  // Copied into the sequence, so the name used across the waits doesn't depend on the manager's
  // field.
  const std::string placement = Kestrel_Android_Banner_PlacementId;
  // The sequence may run on another object (the AdMob relay, the debug panel); the
  // manager outlives them, and the test below ends the wait if it ever does not.
  AdsManager* self = this;
  // Polls every half second with no time limit: a placement ready after 1.2 s is noticed at about
  // 1.5 s.
  while (!engine().service<KestrelAds>().IsReady(placement)) {
    co_await wait(0.5f);
    // This test must come straight after the wait, before the loop condition calls engine() on the
    // manager.
    if (existing() != self) co_return;
  }
  auto& kestrel = engine().service<KestrelAds>();
  kestrel.BannerSetPosition(kestrel_BannerPosition);
  // Another banner may have loaded during the wait; if so, this one stays off so that the two
  // don't show together.
  if (!AdmobBannerLoaded && !KestrelBannerLoaded && !FaceBookBannerLoaded) kestrel.BannerShow(placement);
}

admob::AdRequest AdsManager::AdRequestBuild() const { return admob::AdRequest::Builder().Build(); }

void AdsManager::RequestNativeAd() {
  if (!Enable_AdmobAdNetwork) return;
  trace("Request Native Admob At Adsmanager");
  const std::string unit = TestAdsEnable ? kSampleNative : admob_Native_AndroidId;
  // Replacing the loader also drops interest in the previous one, whose late reports fail the
  // comparison in the handler below.
  adLoader = admob::AdLoader::Builder(unit).ForUnifiedNativeAd().Build(engine());
  std::weak_ptr<admob::AdLoader> weak = adLoader;
  adLoader->OnUnifiedNativeAdLoaded = [weak](const admob::UnifiedNativeAdEventArgs& args) {
    AdsManager* manager = existing();
    if (manager && weak.lock() == manager->adLoader) manager->HandleOnUnifiedNativeAdLoaded(args);
  };
  adLoader->LoadAd(AdRequestBuild());
}

void AdsManager::HandleOnUnifiedNativeAdLoaded(const admob::UnifiedNativeAdEventArgs& args) {
  // Only stores the ad and raises the flag; the panel's widgets are written later by
  // fillNativePanel.
  adNative = args.nativeAd;
  nativeLoaded = true;
}

void AdsManager::fillNativePanel() {
  // Cleared before the ad is tested, so one load asks for one fill. Each widget below is optional
  // and skipped when unset.
  nativeLoaded = false;
  if (!adNative) return;
  if (adIcon) {
    adIcon->shape = ImageShape::Icon;
    // A texture name with no matching icon falls back to a star, and the ad choices logo below to
    // an eye.
    adIcon->icon = iconFromName(adNative->GetIconTexture()).value_or(Icon::Star);
  }
  if (adChoices) {
    adChoices->shape = ImageShape::Icon;
    adChoices->icon = iconFromName(adNative->GetAdChoicesLogoTexture()).value_or(Icon::Eye);
  }
  if (adHeadline) adHeadline->text = adNative->GetHeadlineText();
  if (adAdvertiser) adAdvertiser->text = adNative->GetAdvertiserText();
  if (adCallToAction) adCallToAction->text = adNative->GetCallToActionText();
  if (adIcon) adNative->RegisterIconImageGameObject(adIcon->object());
  if (adChoices) adNative->RegisterAdChoicesLogoGameObject(adChoices->object());
  if (adHeadline) adNative->RegisterHeadlineTextGameObject(adHeadline->object());
  if (adCallToAction) adNative->RegisterCallToActionGameObject(adCallToAction->object());
  if (adAdvertiser) adNative->RegisterAdvertiserTextGameObject(adAdvertiser->object());
}

void AdsManager::ShowNativeAd_Admob(bool isShow) {
  // Asking to show is not enough: with the network off or no ad received yet, the panel is
  // switched off instead.
  if (adNativePanel) adNativePanel->setActive(isShow && Enable_AdmobAdNetwork && adNative);
}

}  // namespace lamplight
