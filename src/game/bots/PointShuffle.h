#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

#include <vector>

namespace lamplight::bots {

// Shuffles in place so that every point leaves its place: element i is always
// exchanged with an earlier one (j drawn from [0, i)), which makes one single cycle
// over all of them. Hide points and patrol points use it, so a bot never gets the
// order it had before. Fewer than two points stay as they are.
void shuffleSingleCycle(std::vector<Ref<Transform>>& points, Random& random);

}  // namespace lamplight::bots
