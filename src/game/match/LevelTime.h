#pragma once

#include <optional>
#include <string>

namespace lamplight::match {

// The level timer's text for the seconds left: minutes and seconds, each at least two
// digits ("02:05", "120:00"). Seconds round to the nearest whole second, halves to
// even, so 59.6 reads "01:00" and 0.4 reads "00:00". Empty once the time is below
// zero: that is the time-out.
std::optional<std::string> levelTimeText(float secondsLeft);

}  // namespace lamplight::match
