#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lamplight {

enum class AdNetwork { AdMob, Facebook, AppLovin, Chartboost, Kestrel, Count };
enum class AdKind { Banner, Interstitial, Rewarded, Native, Count };

std::string_view adNetworkName(AdNetwork network);  // "AdMob", "Facebook", ...
std::string_view adKindName(AdKind kind);           // "Banner", "Interstitial", ...

// How one network serves one kind of ad in the sandbox.
struct AdUnitSettings {
  bool enabled = true;        // off: every load fails with "no fill"
  double fillRate = 1.0;      // chance that a load fills, 0 to 1
  double loadSeconds = 0.0;   // real seconds from request to report
  bool failNextLoad = false;  // the next load fails, then the flag clears
  bool failNextShow = false;  // the next show fails, then the flag clears
  bool completes = true;      // rewarded: the viewer watches to the end
  double videoSeconds = 5.0;  // rewarded: length of the video
};

// What the store's review dialog answers: 0 no error, 1 error requesting the flow,
// 2 error launching it.
struct ReviewSettings {
  int requestError = 0;
  int launchError = 0;
};

// The one native ad the sandbox hands out.
struct NativeAdContent {
  std::string headline = "Lantern Quest";
  std::string callToAction = "Install";
  std::string advertiser = "Sandbox Games";
  std::string icon = "Star";  // one of the painter's icon names
};

struct SandboxSettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The sandbox networks' configuration. The default fills every ad of every network
// at once. The file form (every key optional):
//   {"admob": {"enabled": true, "interstitial": {"fillRate": 0.5, "loadSeconds": 2},
//              "rewarded": {"completes": false}},
//    "facebook": {...}, "applovin": {...}, "chartboost": {...}, "kestrel": {...},
//    "review": {"requestError": 1},
//    "native": {"headline": "...", "callToAction": "...", "advertiser": "...", "icon": "Star"}}
// A network's "enabled" applies to all its kinds; a kind's own "enabled" wins.
struct SandboxSettings {
  std::array<std::array<AdUnitSettings, size_t(AdKind::Count)>, size_t(AdNetwork::Count)> units{};
  ReviewSettings review;
  NativeAdContent native;

  AdUnitSettings& unit(AdNetwork network, AdKind kind) { return units[size_t(network)][size_t(kind)]; }
  const AdUnitSettings& unit(AdNetwork network, AdKind kind) const { return units[size_t(network)][size_t(kind)]; }

  // Throws SandboxSettingsError with one line naming the label, the key and the problem.
  static SandboxSettings parse(std::string_view json, const std::string& label);
  static SandboxSettings load(const std::filesystem::path& file);
};

}  // namespace lamplight
