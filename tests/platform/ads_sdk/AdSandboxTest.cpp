/*
 * Runs simulated ad loads and full-screen shows through an Engine and checks what is reported,
 * when and on which thread. A test changes the sandbox's live settings, asks for a load or a show,
 * then steps frames, since load results and close events arrive only during a frame. The helpers
 * turn seconds into frames and callbacks into plain records that can be compared.
 */
#include "platform/ads_sdk/AdNotifications.h"
#include "platform/ads_sdk/AdPlaceholder.h"
#include "platform/ads_sdk/AdSandbox.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <thread>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Steps whole frames until the given time has passed. The small tolerance keeps rounding in the
// running sum from adding a frame: 0.9 s is 54 frames, not 55.
void advance(Engine& engine, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
}

// What a load reported last, with a count so that a missing or repeated report shows up.
struct Report {
  int calls = 0;
  bool filled = false;
  std::string error;
  bool onMainThread = false;
};

// Takes the main thread's id when called, so call it from the test's own thread. The callback
// keeps a reference, so the report must outlive the load.
AdSandbox::LoadDone recordInto(Report& report) {
  const auto mainThread = std::this_thread::get_id();
  return [&report, mainThread](bool filled, const std::string& error) {
    ++report.calls;
    report.filled = filled;
    report.error = error;
    report.onMainThread = std::this_thread::get_id() == mainThread;
  };
}

// Every network's load reports once, after its latency, at a frame boundary on the
// main thread (AdMob and Facebook through their worker thread), never inside the call.
TEST(AdSandbox, LoadsReportAfterTheirLatencyOnTheMainThreadOneAtATime) {
  Engine engine;
  auto& sandbox = engine.service<AdSandbox>();
  for (int n = 0; n < int(AdNetwork::Count); ++n) {
    SCOPED_TRACE(adNetworkName(AdNetwork(n)));
    // With a latency of 1 s, the checks at 0.9 s and 1.1 s fall on either side of the report.
    sandbox.settings().unit(AdNetwork(n), AdKind::Interstitial).loadSeconds = 1.0;
    Report report, second;
    ASSERT_TRUE(sandbox.load(AdNetwork(n), AdKind::Interstitial, recordInto(report)));
    EXPECT_TRUE(sandbox.loading(AdNetwork(n), AdKind::Interstitial));
    // One load per network and kind: the second ask is refused and never reports.
    EXPECT_FALSE(sandbox.load(AdNetwork(n), AdKind::Interstitial, recordInto(second)));
    EXPECT_EQ(report.calls, 0);
    advance(engine, 0.9);
    EXPECT_EQ(report.calls, 0);
    advance(engine, 0.2);
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.filled);
    EXPECT_TRUE(report.onMainThread);
    EXPECT_EQ(second.calls, 0);
    EXPECT_FALSE(sandbox.loading(AdNetwork(n), AdKind::Interstitial));
  }
}

TEST(AdSandbox, FailsOnRequestAndFillsByRateTheSameWayUnderTheSameSeed) {
  // Each call builds its own engine from the seed, so no random state carries over between
  // patterns. Returns one letter per load, F for filled and - for not.
  auto fills = [](uint64_t seed) {
    Engine engine(Engine::Options{true, seed});
    auto& sandbox = engine.service<AdSandbox>();
    sandbox.settings().unit(AdNetwork::Chartboost, AdKind::Interstitial).fillRate = 0.5;
    std::string pattern;
    for (int i = 0; i < 32; ++i) {
      Report report;
      sandbox.load(AdNetwork::Chartboost, AdKind::Interstitial, recordInto(report));
      // Loads have no latency by default, so one frame delivers the result. It has to arrive
      // before the report goes out of scope and before the next load, as a second load of the same
      // kind is refused while one is pending.
      engine.frame(kFrame);
      pattern += report.filled ? 'F' : '-';
    }
    return pattern;
  };
  const std::string first = fills(7);
  EXPECT_EQ(first, fills(7));
  EXPECT_NE(first, fills(8));
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);

  Engine engine;
  auto& sandbox = engine.service<AdSandbox>();
  // A reference into the live settings: changes made through it below apply to the next load
  // without being set again.
  auto& unit = sandbox.settings().unit(AdNetwork::AdMob, AdKind::Rewarded);
  unit.failNextLoad = true;
  Report failed, next;
  sandbox.load(AdNetwork::AdMob, AdKind::Rewarded, recordInto(failed));
  engine.frame(kFrame);
  EXPECT_FALSE(failed.filled);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_FALSE(unit.failNextLoad);  // only the next one
  sandbox.load(AdNetwork::AdMob, AdKind::Rewarded, recordInto(next));
  engine.frame(kFrame);
  EXPECT_TRUE(next.filled);

  unit.enabled = false;
  // The report is reused on purpose. It still says filled from the load before, so the false below
  // can only come from a new report.
  sandbox.load(AdNetwork::AdMob, AdKind::Rewarded, recordInto(next));
  engine.frame(kFrame);
  EXPECT_FALSE(next.filled);
  EXPECT_EQ(next.error, "No fill");
}

// A full-screen ad covers everything, closes only from 2 s on (real time, also while
// the game is paused), and is the only one: a second show fails while it is up.
TEST(AdSandbox, OneFullScreenAdAtATimeClosableAfterTwoSeconds) {
  registerUiComponents();
  registerAdsSdkComponents();
  Engine engine;
  // With game time stopped, the ad can only become closable and finish its video by real time.
  engine.clock().setTimeScale(0.0f);
  auto& sandbox = engine.service<AdSandbox>();
  sandbox.settings().unit(AdNetwork::Kestrel, AdKind::Rewarded).videoSeconds = 3.0;
  std::vector<std::string> events;
  AdSandbox::ShowCallbacks callbacks;
  callbacks.opened = [&] { events.push_back("opened"); };
  callbacks.rewarded = [&] { events.push_back("rewarded"); };
  callbacks.closed = [&](bool watched) { events.push_back(watched ? "closed watched" : "closed early"); };
  callbacks.failed = [&](const std::string&) { events.push_back("failed"); };
  sandbox.showFullscreen(AdNetwork::Kestrel, AdKind::Rewarded, callbacks);
  EXPECT_TRUE(sandbox.fullscreenShowing());
  EXPECT_EQ(sandbox.fullscreenNetwork(), AdNetwork::Kestrel);

  std::vector<std::string> second;
  AdSandbox::ShowCallbacks other;
  other.failed = [&](const std::string& error) { second.push_back(error); };
  // The refusal goes to the second caller's failed callback alone. The first ad's event list must
  // still hold nothing but its opening.
  sandbox.showFullscreen(AdNetwork::AppLovin, AdKind::Interstitial, other);
  engine.frame(kFrame);
  EXPECT_EQ(second, (std::vector<std::string>{"Another ad is already showing"}));
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));

  Object* ad = engine.find("SandboxAd");
  ASSERT_TRUE(ad);
  auto* close = engine.find("AdClose")->getComponent<Button>();
  // One frame has already run, so this reaches about 1.82 s, short of the 2 s limit. The next 0.3
  // s pass it at about 2.12 s, and the 1 s after that ends at about 3.12 s, beyond the video.
  advance(engine, 1.8);
  EXPECT_FALSE(close->interactable);
  advance(engine, 0.3);
  EXPECT_TRUE(close->interactable);
  advance(engine, 1.0);  // past the 3 s video
  // The reward comes when the video ends, before the ad is closed.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded"}));
  close->click();
  // The click alone is not enough for the checks below: the closed report and the removal of the
  // ad are looked for after a frame.
  engine.frame(kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded", "closed watched"}));
  EXPECT_FALSE(engine.find("SandboxAd"));
  EXPECT_FALSE(sandbox.fullscreenShowing());

  // A video the viewer does not finish gives no reward, closed early or not.
  events.clear();
  sandbox.settings().unit(AdNetwork::Kestrel, AdKind::Rewarded).completes = false;
  sandbox.showFullscreen(AdNetwork::Kestrel, AdKind::Rewarded, callbacks);
  // Longer than the 3 s video, so the missing reward is due to the completes switch and not to
  // closing too soon.
  advance(engine, 3.5);
  engine.find("AdClose")->getComponent<Button>()->click();
  engine.frame(kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed early"}));
}

}  // namespace
}  // namespace lamplight
