/*
 * Drives the ads manager's level events, review prompt and outgoing links, and checks each by the
 * trace it leaves: lines in the analytics file, the review service's counters and dialog, or the
 * addresses handed to a recording opener. Each test stores GDPRPolicy before start() and only then
 * calls the manager.
 */
#include "AdsFixture.h"

#include "platform/ads_sdk/StoreReview.h"

namespace lamplight {
namespace {

using testing::AdsTest;

// A file that cannot be opened gives an empty list, so the caller's size check fails instead of a
// read throwing.
std::vector<std::string> analyticsLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(AdsTest, LevelEventsCarryTheirLevelNameAndIndex) {
  store->set("GDPRPolicy", 1);
  start();
  ads().KestrelAnalytics_levelStart(3);
  ads().KestrelAnalytics_levelComplete(4);
  const auto lines = analyticsLines(dir.path() / "analytics.jsonl");
  // Must stop the test on a mismatch, since the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("data":{"level_index":3,"level_name":"level_start"},"event":"level_start")"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("data":{"level_index":4,"level_name":"level_complete"},"event":"level_complete")"),
            std::string::npos)
      << lines[1];
}

// One review manager a call; a request that fails launches nothing; the dialog
// closes by its buttons.
TEST_F(AdsTest, TheReviewPromptIsASandboxDialogUnlessTheRequestFails) {
  store->set("GDPRPolicy", 1);
  start();
  auto& review = engine.service<ReviewService>();
  ads().InAppReview();
  ads().InAppReview();
  engine.frame(kFrame);
  EXPECT_EQ(review.requests, 2);
  EXPECT_EQ(review.launches, 2);
  EXPECT_EQ(review.dialogsShown, 1);  // the store shows one prompt at a time
  click("ReviewNotNow");
  engine.frame(kFrame);
  EXPECT_FALSE(engine.find("ReviewDialog"));

  // From here a request fails: the third call raises requests to 3 while launches stays at 2.
  sandbox().settings().review.requestError = 1;
  ads().InAppReview();
  advance(0.1);
  EXPECT_EQ(review.requests, 3);
  EXPECT_EQ(review.launches, 2);
  EXPECT_FALSE(engine.find("ReviewDialog"));
}

// Only a non-empty address the opener accepts is opened; anything else is one line.
TEST_F(AdsTest, LinksOpenOnlyAcceptableAddresses) {
  store->set("GDPRPolicy", 1);
  start();
  std::vector<std::string> opened;
  // Records every address and accepts it, so a refusal below can only come from before the opener.
  // It holds opened by reference.
  engine.app().setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ads().RateUs();
  ads().MoreApps();
  ads().PrivacyPolicy();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.lamplightstudio.lamplight",
                                              "market://search?q=pub:Lamplight%20Studio",
                                              "https://lamplightstudio.example/privacy"}));
  opened.clear();
  // One empty address and two with unacceptable schemes: three calls, three log lines, nothing
  // opened.
  ads().rateUsLink_Android = "";
  ads().moreAppsLink_Android = "file:///etc/passwd";
  ads().PrivacyPloicyURL_Android = "javascript:alert(1)";
  log.clear();
  ads().RateUs();
  ads().MoreApps();
  ads().PrivacyPolicy();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.messages().size(), 3u);
  EXPECT_TRUE(log.contains("rate-us link not opened: no address set"));
}

}  // namespace
}  // namespace lamplight
