// The interstitial chains: each network's show either shows its ad or hands over to
// its fixed successor, so one call walks a short chain until an ad shows.
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AppLovinSdk.h"
#include "platform/ads_sdk/ChartboostSdk.h"
#include "platform/core/Object.h"

namespace lamplight {
namespace {

constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";

}  // namespace

bool AdsManager::fullscreenAdShowing() const { return engine().service<AdSandbox>().fullscreenShowing(); }

void AdsManager::Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork) {
  // One full-screen ad at a time: a pause pressed again while an ad covers the game
  // must not stack a second one.
  if (fullscreenAdShowing()) return;
  switch (priorityNetwork) {
    case AdNetworkPriorities::Admob: ShowInterstitial_Admob(); break;
    case AdNetworkPriorities::Kestrel: ShowKestrelAd(); break;
    case AdNetworkPriorities::chartboost: ShowChartBoost(); break;
    case AdNetworkPriorities::facebook: ShowInterstitial_FB(); break;
    case AdNetworkPriorities::applovin: ShowAppLovin(); break;
  }
}

void AdsManager::ShowInterstitial_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  trace("ShowInterstitial_Admob At Adsmanager");
  if (admob_Interstitial && admob_Interstitial->IsLoaded()) admob_Interstitial->Show();
  else ShowAppLovin();
  RequestInterstitial_Admob();
}

void AdsManager::ShowAppLovin() {
  if (!Enable_ApplovinAdNetwork || inEditor() || applovinAndroidKey.empty()) return;
  trace("ShowAppLovin Interstitial At Adsmanager");
  auto& applovin = engine().service<AppLovin>();
  if (applovin.HasPreloadedInterstitial()) {
    applovin.ShowInterstitial();
    return;
  }
  ShowInterstitial_FB();
  applovin.PreloadInterstitial();
}

void AdsManager::ShowChartBoost() {
  if (!Enable_ChartboostAdNetwork) return;
  trace("ShowChartBoost At Adsmanager");
  auto& chartboost = engine().service<Chartboost>();
  if (chartboost.HasInterstitial(CBLocation::Default)) {
    chartboost.ShowInterstitial(CBLocation::Default);
    return;
  }
  chartboost.CacheInterstitial(CBLocation::Default);
  ShowKestrelAd();
}

void AdsManager::ShowKestrelAd() {
  if (!Enable_KestrelAdNetwork) return;
  trace("Show Kestrel Ad At Adsmanager");
  auto& kestrel = engine().service<KestrelAds>();
  if (kestrel.IsReady(Kestrel_Android_Video_PlacementId)) {
    kestrel.Show(Kestrel_Android_Video_PlacementId);
    return;
  }
  ShowInterstitial_FB();
}

void AdsManager::ShowInterstitial_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  trace("ShowInterstitial_FB At Adsmanager");
  if (!isLoaded_Interstitial_FB) {
    LoadInterstitial_FB();
    return;
  }
  if (interstitialAd_FB) interstitialAd_FB->Show();
  isLoaded_Interstitial_FB = false;
}

void AdsManager::RequestInterstitial_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  // One load at a time: a new object would orphan the one still loading.
  if (admob_Interstitial && admob_Interstitial->IsLoading()) return;
  trace("Request Interstitial At Adsmanager");
  const std::string unit = TestAdsEnable ? kSampleInterstitial : admob_Interstitial_AndroidId;
  admob_Interstitial = std::make_shared<admob::InterstitialAd>(engine(), unit);
  const admob::AdRequest request = consentRequest();
  if (AdmobEvent::instance) AdmobEvent::instance->RegisterAdmob_InterstitialEvent();
  admob_Interstitial->LoadAd(request);
}

void AdsManager::LoadInterstitial_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  if (interstitialAd_FB && (interstitialAd_FB->IsLoading() || interstitialAd_FB->IsShowing())) return;
  trace("Loading interstitial ad At Adsmanager");
  auto ad = std::make_shared<audience::InterstitialAd>(engine(), FB_Interstitial_AndroidID);
  interstitialAd_FB = ad;
  ad->Register(object());
  // Each callback acts only for the ad it came with: a late report of a replaced ad
  // must not mark its successor loaded.
  std::weak_ptr<audience::InterstitialAd> weak = ad;
  auto current = [weak] {
    AdsManager* manager = existing();
    auto self = weak.lock();
    return manager && self && self == interstitialAd_FB ? manager : nullptr;
  };
  ad->InterstitialAdDidLoad = [current] {
    if (AdsManager* m = current()) {
      m->isLoaded_Interstitial_FB = true;
      m->didClose = false;
      m->trace("Interstitial ad loaded.");
    }
  };
  ad->InterstitialAdDidFailWithError = [current](const std::string& error) {
    if (AdsManager* m = current()) m->trace("Interstitial ad failed to load with error: " + error);
  };
  ad->InterstitialAdWillLogImpression = [current] {
    if (AdsManager* m = current()) m->trace("Interstitial ad logged impression.");
  };
  ad->InterstitialAdDidClick = [current] {
    if (AdsManager* m = current()) m->trace("Interstitial ad clicked.");
  };
  ad->InterstitialAdDidClose = [current] {
    if (AdsManager* m = current()) {
      m->trace("Interstitial ad did close.");
      m->didClose = true;
      // Dispose and forget together, so nothing disposes it twice.
      interstitialAd_FB->Dispose();
      interstitialAd_FB.reset();
      m->LoadInterstitial_FB();
    }
  };
  ad->InterstitialAdActivityDestroyed = [current] {
    AdsManager* m = current();
    if (m && !m->didClose) {
      m->trace("Interstitial activity destroyed without being closed first.");
      m->trace("Game should resume.");
    }
  };
  ad->LoadAd();
}

}  // namespace lamplight
