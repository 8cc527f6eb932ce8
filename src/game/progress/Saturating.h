#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lamplight {

// Saved values are 32-bit and may hold anything a file held: sums stop at the ends
// instead of wrapping (which is undefined for int) into a balance of the other sign.
constexpr int saturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}
constexpr int saturatingSubtract(int a, int b) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{a} - b, INT_MIN, INT_MAX));
}

}  // namespace lamplight
