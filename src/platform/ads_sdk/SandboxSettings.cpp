/*
 * Turns JSON text into a SandboxSettings. load reads a file and hands its text to parse, which
 * walks the top-level keys and passes each section to the matching Reader method. Those methods
 * write into the one settings object being built, so a key left out keeps its default from the
 * header. The first unknown key or bad value throws, so a caller gets a complete configuration or
 * none.
 */
#include "platform/ads_sdk/SandboxSettings.h"

#include "platform/render/Icon.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace lamplight {
namespace {

using Json = nlohmann::json;

// Kept in the order of AdNetwork, because parse turns a key's index into the enum value:
// "facebook" is found at index 1, which is AdNetwork::Facebook.
constexpr std::array<std::string_view, size_t(AdNetwork::Count)> kNetworkKeys{"admob", "facebook", "applovin",
                                                                              "chartboost", "kestrel"};
// Same rule for AdKind: "rewarded" at index 2 becomes AdKind::Rewarded.
constexpr std::array<std::string_view, size_t(AdKind::Count)> kKindKeys{"banner", "interstitial", "rewarded", "native"};

// Streams the number rather than using std::to_string, so a limit reads "3600" in a message and
// not "3600.000000".
std::string plain(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

// Checks and converts values, carrying the label that starts every message. It holds the label by
// reference, so it must not outlive the string given to parse.
struct Reader {
  const std::string& label;

  // Builds messages such as "ads.json: admob.banner.fillRate: expected a number from 0 to 1".
  // Being noreturn, it lets the checks below carry on without an else.
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const {
    throw SandboxSettingsError(label + ": " + where + ": " + problem);
  }
  // Returns its argument so that a loop can check and iterate in one expression.
  const Json& object(const Json& value, const std::string& where) const {
    if (!value.is_object()) fail(where, "expected an object");
    return value;
  }
  bool flag(const Json& value, const std::string& where) const {
    if (!value.is_boolean()) fail(where, "expected true or false");
    return value.get<bool>();
  }
  // Both limits are allowed values: a fillRate of exactly 0 or 1 passes.
  double number(const Json& value, const std::string& where, double min, double max) const {
    if (!value.is_number()) fail(where, "expected a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
      fail(where, "expected a number from " + plain(min) + " to " + plain(max));
    return v;
  }
  std::string text(const Json& value, const std::string& where) const {
    if (!value.is_string()) fail(where, "expected a text");
    return value.get<std::string>();
  }

  // Changes only the fields whose keys are present; the others keep what out already holds,
  // including an "enabled" set earlier by the network-wide switch.
  void unit(const Json& value, const std::string& where, AdUnitSettings& out) const {
    for (auto& [key, v] : object(value, where).items()) {
      const std::string at = where + "." + key;
      if (key == "enabled") out.enabled = flag(v, at);
      else if (key == "fillRate") out.fillRate = number(v, at, 0.0, 1.0);
      else if (key == "loadSeconds") out.loadSeconds = number(v, at, 0.0, 3600.0);
      else if (key == "failNextLoad") out.failNextLoad = flag(v, at);
      else if (key == "failNextShow") out.failNextShow = flag(v, at);
      else if (key == "completes") out.completes = flag(v, at);
      else if (key == "videoSeconds") out.videoSeconds = number(v, at, 0.0, 600.0);
      else fail(at, "unknown setting");
    }
  }

  void network(const Json& value, const std::string& where, SandboxSettings& out, AdNetwork network) const {
    object(value, where);
    // The network-wide switch first, so a kind's own switch wins whatever the key order.
    if (auto it = value.find("enabled"); it != value.end()) {
      // nlohmann's default object iterates its keys in sorted order, so in a single pass "banner"
      // would be read before "enabled" and its own switch overwritten.
      const bool on = flag(*it, where + ".enabled");
      for (auto& unit : out.units[size_t(network)]) unit.enabled = on;
    }
    for (auto& [key, v] : value.items()) {
      // Already applied above; without this skip it would be rejected as an unknown ad kind.
      if (key == "enabled") continue;
      const auto kind = std::find(kKindKeys.begin(), kKindKeys.end(), key);
      if (kind == kKindKeys.end()) fail(where + "." + key, "unknown ad kind (banner, interstitial, rewarded, native)");
      unit(v, where + "." + key, out.unit(network, AdKind(kind - kKindKeys.begin())));
    }
  }

  void review(const Json& value, SandboxSettings& out) const {
    for (auto& [key, v] : object(value, "review").items()) {
      const std::string at = "review." + key;
      // The limits keep the code within the three values of ReviewErrorCode, to which the review
      // manager casts it. A fraction is cut off, so 1.5 gives 1.
      if (key == "requestError") out.review.requestError = static_cast<int>(number(v, at, 0, 2));
      else if (key == "launchError") out.review.launchError = static_cast<int>(number(v, at, 0, 2));
      else fail(at, "unknown setting");
    }
  }

  void native(const Json& value, SandboxSettings& out) const {
    for (auto& [key, v] : object(value, "native").items()) {
      const std::string at = "native." + key;
      if (key == "headline") out.native.headline = text(v, at);
      else if (key == "callToAction") out.native.callToAction = text(v, at);
      else if (key == "advertiser") out.native.advertiser = text(v, at);
      else if (key == "icon") {
        out.native.icon = text(v, at);
        // The name is checked here so that a misspelt icon fails while the file is read, with its
        // key in the message. The value stored just above is dropped with the rest of the settings
        // when this throws.
        if (!iconFromName(out.native.icon)) fail(at, "no icon named \"" + out.native.icon + "\"");
      } else fail(at, "unknown setting");
    }
  }
};

}  // namespace

// The array is local, but the views point at string literals, so the result stays valid after the
// return. Count is not a valid argument, as the index is not checked.
std::string_view adNetworkName(AdNetwork network) {
  constexpr std::array<std::string_view, size_t(AdNetwork::Count)> names{"AdMob", "Facebook", "AppLovin",
                                                                         "Chartboost", "Kestrel"};
  return names[size_t(network)];
}

std::string_view adKindName(AdKind kind) {
  constexpr std::array<std::string_view, size_t(AdKind::Count)> names{"Banner", "Interstitial", "Rewarded video",
                                                                      "Native ad"};
  return names[size_t(kind)];
}

SandboxSettings SandboxSettings::parse(std::string_view text, const std::string& label) {
  const Reader reader{label};
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Rethrown as the settings' own error type, with the label in front, so callers can handle
    // syntax errors and bad values alike.
    throw SandboxSettingsError(label + ": not JSON: " + error.what());
  }
  SandboxSettings settings;
  for (auto& [key, value] : reader.object(root, "the file").items()) {
    const auto network = std::find(kNetworkKeys.begin(), kNetworkKeys.end(), key);
    // The matched key doubles as the start of the path in messages, such as "kestrel.rewarded".
    if (network != kNetworkKeys.end()) reader.network(value, key, settings, AdNetwork(network - kNetworkKeys.begin()));
    else if (key == "review") reader.review(value, settings);
    else if (key == "native") reader.native(value, settings);
    else reader.fail(key, "unknown section (admob, facebook, applovin, chartboost, kestrel, review, native)");
  }
  return settings;
}

SandboxSettings SandboxSettings::load(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as stored, with no newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SandboxSettingsError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

}  // namespace lamplight
