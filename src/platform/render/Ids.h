#pragma once

#include <cstdint>

namespace lamplight {

// An opaque handle into one of the renderer's tables. The generation makes a handle
// of a destroyed entry read as stale instead of reaching whatever reused its slot.
template <class Tag>
struct RenderId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live entry

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(RenderId, RenderId) = default;
};

using MeshId = RenderId<struct MeshTag>;
using RenderTextureId = RenderId<struct RenderTextureTag>;

}  // namespace lamplight
