/*
 * Swaps each element, from the last down, with an earlier one: A B C can become only B C A or C A
 * B.
 */
#include "game/bots/PointShuffle.h"

#include <utility>

namespace lamplight::bots {

void shuffleSingleCycle(std::vector<Ref<Transform>>& points, Random& random) {
  for (int i = static_cast<int>(points.size()) - 1; i >= 1; --i) {
    const int j = random.range(0, i);
    std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(j)]);
  }
}

}  // namespace lamplight::bots
