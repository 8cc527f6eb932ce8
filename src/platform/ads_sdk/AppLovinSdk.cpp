/*
 * Serves AppLovin-style calls through the sandbox and reports outcomes as text messages to one
 * receiver. The load and show calls add their name to calls_ before checking any flag, so a call
 * that does nothing is still listed. A filled load raises the ready flag and a show spends it.
 */
#include "platform/ads_sdk/AppLovinSdk.h"

#include "platform/core/Object.h"

namespace lamplight {

void AppLovin::InitializeSdk(const std::string& sdkKey) {
  calls_.push_back("InitializeSdk");
  // An empty key leaves initialized_ as it was, so it doesn't undo an earlier initialisation.
  if (!sdkKey.empty()) initialized_ = true;
}

void AppLovin::send(std::string message) {
  // The listener's name is looked up when the report runs, not when send is called, so a listener
  // set in between gets the message. Without a matching object the message is dropped.
  sandbox().report(AdNetwork::AppLovin, [this, message = std::move(message)] {
    Object* target = listener_.empty() ? nullptr : engine_.find(listener_);
    if (!target) return;
    for (auto& component : target->components())
      if (auto* receiver = dynamic_cast<AppLovinEventReceiver*>(component.get())) {
        // Only the first receiver among the object's components is told.
        receiver->onAppLovinEventReceived(message);
        return;
      }
  });
}

void AppLovin::PreloadInterstitial() {
  calls_.push_back("PreloadInterstitial");
  if (!initialized_ || interstitialReady_) return;
  // While a load of this kind is in progress the sandbox ignores this one, so repeated calls give
  // a single message.
  sandbox().load(AdNetwork::AppLovin, AdKind::Interstitial, [this](bool filled, const std::string&) {
    interstitialReady_ = filled;
    send(filled ? "LOADEDINTER" : "LOADINTERFAILED");
  });
}

void AppLovin::ShowInterstitial() {
  calls_.push_back("ShowInterstitial");
  if (!interstitialReady_) return;
  interstitialReady_ = false;
  AdSandbox::ShowCallbacks callbacks;
  callbacks.opened = [this] { send("DISPLAYEDINTER"); };
  callbacks.closed = [this](bool) { send("HIDDENINTER"); };
  // A failed show sends the same message as a close, so the receiver hears an end either way.
  callbacks.failed = [this](const std::string&) { send("HIDDENINTER"); };
  sandbox().showFullscreen(AdNetwork::AppLovin, AdKind::Interstitial, std::move(callbacks));
}

void AppLovin::LoadRewardedInterstitial() {
  calls_.push_back("LoadRewardedInterstitial");
  if (!initialized_ || rewardedReady_) return;
  sandbox().load(AdNetwork::AppLovin, AdKind::Rewarded, [this](bool filled, const std::string&) {
    rewardedReady_ = filled;
    send(filled ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
  });
}

void AppLovin::ShowRewardedInterstitial() {
  calls_.push_back("ShowRewardedInterstitial");
  if (!rewardedReady_) return;
  rewardedReady_ = false;
  AdSandbox::ShowCallbacks callbacks;
  callbacks.opened = [this] { send("DISPLAYEDREWARDED"); };
  callbacks.rewarded = [this] { send("REWARDAPPROVEDINFO|1|coins"); };
  callbacks.closed = [this](bool) { send("HIDDENREWARDED"); };
  callbacks.failed = [this](const std::string&) { send("HIDDENREWARDED"); };
  sandbox().showFullscreen(AdNetwork::AppLovin, AdKind::Rewarded, std::move(callbacks));
}

}  // namespace lamplight
