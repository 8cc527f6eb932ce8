/*
 * Formats the seconds left as minutes and seconds, rounding by its own rule and carrying into the
 * minutes.
 */
#include "game/match/LevelTime.h"

#include <cmath>
#include <cstdio>

namespace lamplight::match {

namespace {

// Halves to even whatever the floating-point environment's rounding mode is.
double roundHalfToEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  if (fraction > 0.5) return down + 1.0;
  if (fraction < 0.5) return down;
  // Exactly half: 2.5 stays at the even 2, while 3.5 goes up to 4.
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

std::optional<std::string> levelTimeText(float secondsLeft) {
  const double total = secondsLeft;
  double minutes = std::floor(total / 60.0);
  double seconds = roundHalfToEven(std::fmod(total, 60.0));
  // At -0.2 the seconds round to zero, but the minutes floor to -1 and catch it.
  if (minutes < 0.0 || seconds < 0.0) return std::nullopt;
  // 119.6 gives 1 minute and 60 seconds; the carry makes it 02:00.
  if (seconds == 60.0) {
    minutes += 1.0;
    seconds = 0.0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  return std::string(text);
}

}  // namespace lamplight::match
