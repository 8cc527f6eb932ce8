#pragma once

#include "platform/core/SlotMap.h"

namespace lamplight {

// Opaque handles into the renderer's tables. The generation makes a handle of a
// destroyed entry read as stale instead of reaching whatever reused its slot.
using MeshId = SlotId<struct MeshTag>;
using RenderTextureId = SlotId<struct RenderTextureTag>;

}  // namespace lamplight
