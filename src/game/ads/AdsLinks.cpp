// Level analytics, the store's review prompt and the outward links.
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/StoreReview.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

namespace lamplight {

void AdsManager::KestrelAnalytics_levelStart(int levelnum) {
  // The number is sent as given, with no shift: level 3 is reported as level_index 3.
  engine().service<Analytics>().levelStart("level_start", {{"level_index", levelnum}});
}

void AdsManager::KestrelAnalytics_levelComplete(int levelnum) {
  engine().service<Analytics>().levelComplete("level_complete", {{"level_index", levelnum}});
}

void AdsManager::InAppReview() {
  // One review manager per call; each request runs on its own.
  auto manager = std::make_shared<ReviewManager>(engine());
  // The callback holds its own shared pointer, which keeps the review manager alive after this
  // method returns and until the flow can be launched.
  manager->RequestReviewFlow([manager](ReviewErrorCode error, ReviewInfo info) {
    if (error != ReviewErrorCode::NoError) return;
    manager->LaunchReviewFlow(info);
  });
}

void AdsManager::openLink(const std::string& address, const char* which) {
  // An empty address is tested first, and the warning tells it apart from one of an unsupported
  // kind. The address itself is not logged.
  if (address.empty() || !Application::isOpenableURL(address)) {
    log::warn("{} link not opened: {}", which, address.empty() ? "no address set" : "not an http, https or market address");
    return;
  }
  engine().app().openURL(address);
}

void AdsManager::RateUs() { openLink(rateUsLink_Android, "rate-us"); }

void AdsManager::MoreApps() { openLink(moreAppsLink_Android, "more-apps"); }

void AdsManager::PrivacyPolicy() { openLink(PrivacyPloicyURL_Android, "privacy-policy"); }

}  // namespace lamplight
