/*
 * Checks how the sandbox's JSON settings are read: which defaults hold, how a file's values are
 * laid over them and how a bad file is refused. Parsing takes the text and a file name, which is
 * used to label errors. It either returns complete settings or throws a SandboxSettingsError with
 * a one-line message.
 */
#include "platform/ads_sdk/SandboxSettings.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

TEST(SandboxSettings, DefaultFillsEverythingAtOnceAndAFileChangesOnlyWhatItNames) {
  const SandboxSettings defaults;
  for (auto& network : defaults.units)
    for (auto& unit : network) {
      EXPECT_TRUE(unit.enabled);
      EXPECT_EQ(unit.fillRate, 1.0);
      EXPECT_EQ(unit.loadSeconds, 0.0);
    }

  // Kestrel sets a switch for the whole network and overrides it for one kind, while AdMob sets
  // values for one kind only. The whole number 2 is accepted for loadSeconds, which is read back
  // as 2.0.
  const auto s = SandboxSettings::parse(R"({
      "kestrel": {"enabled": false, "rewarded": {"enabled": true, "completes": false}},
      "admob": {"interstitial": {"fillRate": 0.25, "loadSeconds": 2, "failNextShow": true}},
      "review": {"requestError": 1},
      "native": {"headline": "Cave Run", "icon": "Coin"}})",
                                        "ads.json");
  // Interstitial and banner are not named in the file, so they take the network's switch.
  EXPECT_FALSE(s.unit(AdNetwork::Kestrel, AdKind::Interstitial).enabled);
  EXPECT_FALSE(s.unit(AdNetwork::Kestrel, AdKind::Banner).enabled);
  EXPECT_TRUE(s.unit(AdNetwork::Kestrel, AdKind::Rewarded).enabled);  // its own switch wins
  EXPECT_FALSE(s.unit(AdNetwork::Kestrel, AdKind::Rewarded).completes);
  EXPECT_EQ(s.unit(AdNetwork::AdMob, AdKind::Interstitial).fillRate, 0.25);
  EXPECT_EQ(s.unit(AdNetwork::AdMob, AdKind::Interstitial).loadSeconds, 2.0);
  EXPECT_TRUE(s.unit(AdNetwork::AdMob, AdKind::Interstitial).failNextShow);
  // Settings for the interstitial do not spill over to its sibling kinds.
  EXPECT_EQ(s.unit(AdNetwork::AdMob, AdKind::Banner).fillRate, 1.0);
  EXPECT_EQ(s.review.requestError, 1);
  EXPECT_EQ(s.native.headline, "Cave Run");
  EXPECT_EQ(s.native.icon, "Coin");
}

TEST(SandboxSettings, EveryBadFileIsOneLineNamingTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The cases go from broken syntax through unknown names at each depth to values of the wrong
  // type or out of range. Each expected text carries the dotted path to the key at fault.
  const Case cases[] = {
      {"{", "ads.json: not JSON"},
      {"[]", "ads.json: the file: expected an object"},
      {R"({"unity": {}})", "ads.json: unity: unknown section"},
      {R"({"admob": {"video": {}}})", "ads.json: admob.video: unknown ad kind"},
      {R"({"admob": {"banner": {"fill": 1}}})", "ads.json: admob.banner.fill: unknown setting"},
      {R"({"admob": {"banner": {"fillRate": 1.5}}})", "ads.json: admob.banner.fillRate: expected a number from 0"},
      {R"({"admob": {"banner": {"loadSeconds": -1}}})", "ads.json: admob.banner.loadSeconds: expected a number"},
      {R"({"facebook": {"enabled": "yes"}})", "ads.json: facebook.enabled: expected true or false"},
      {R"({"review": {"launchError": 3}})", "ads.json: review.launchError: expected a number from 0 to 2"},
      {R"({"native": {"icon": "Rocket"}})", "ads.json: native.icon: no icon named \"Rocket\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      SandboxSettings::parse(c.text, "ads.json");
      // Reached only if parsing did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const SandboxSettingsError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The rest of the message is left free.
      EXPECT_EQ(message.rfind(c.says, 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace lamplight
