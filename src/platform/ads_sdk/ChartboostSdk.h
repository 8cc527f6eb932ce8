#pragma once

#include "platform/ads_sdk/AdSandbox.h"

#include <string>
#include <vector>

namespace lamplight {

enum class CBLocation { Default };
enum class ChartboostConsent { GdprBehavioral, GdprNonBehavioral, CcpaOptInSale, CcpaOptOutSale };

// The Chartboost adapter, served by the sandbox: cached interstitials by location,
// automatic re-caching after a show, and the data-use consents it was given.
class Chartboost : public Service {
 public:
  explicit Chartboost(Engine& engine) : engine_(engine) {}

  void CreateWithAppId(const std::string& appId, const std::string& appSignature);
  bool created() const { return created_; }
  void AddDataUseConsent(ChartboostConsent consent) { consents_.push_back(consent); }
  const std::vector<ChartboostConsent>& consents() const { return consents_; }

  void CacheInterstitial(CBLocation location);
  void SetAutoCacheAds(bool autoCache) { autoCache_ = autoCache; }
  bool HasInterstitial(CBLocation location) const;
  void ShowInterstitial(CBLocation location);

 private:
  AdSandbox& sandbox() { return engine_.service<AdSandbox>(); }

  Engine& engine_;
  bool created_ = false;
  bool autoCache_ = false;
  bool cached_ = false;
  std::vector<ChartboostConsent> consents_;
};

}  // namespace lamplight
