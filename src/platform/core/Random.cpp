/*
 * Maps raw 64-bit draws onto integer and real ranges.
 */
#include "platform/core/Random.h"

namespace lamplight {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For span 10, limit ends in 610 and UINT64_MAX in 615, so the top six values are redrawn.
  uint64_t bits;
  do bits = engine_();
  while (bits >= limit);
  return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

float Random::range(float min, float max) {
  constexpr uint64_t kSteps = (1u << 24) - 1;
  // The top 24 bits run from 0 to kSteps, so both 0 and 1 can come up.
  const double unit = static_cast<double>(engine_() >> 40) / static_cast<double>(kSteps);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace lamplight
