#include "game/match/LevelTime.h"

#include <gtest/gtest.h>

namespace lamplight::match {
namespace {

TEST(LevelTime, ShowsMinutesAndRoundedSecondsUntilTheTimeIsBelowZero) {
  struct Case {
    float seconds;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {120.0f, "02:00"}, {125.0f, "02:05"}, {7200.0f, "120:00"}, {61.2f, "01:01"},
      {59.6f, "01:00"},  // rounds up to a whole minute
      {59.4f, "00:59"},  {0.4f, "00:00"},  {0.0f, "00:00"},
      {0.5f, "00:00"},  // halves go to the even second
      {1.5f, "00:02"},   {2.5f, "00:02"},  {90.5f, "01:30"},
      {-0.001f, std::nullopt}, {-30.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(levelTimeText(c.seconds), c.shown);
  }
}

}  // namespace
}  // namespace lamplight::match
