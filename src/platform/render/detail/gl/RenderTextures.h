#pragma once

#include "platform/render/Ids.h"
#include "platform/render/detail/gl/RenderTarget.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace lamplight::gl {

// The GL side of the renderer's render textures: a colour texture with depth for
// each live id, made on first use, remade when its size changes, and released once
// the id is gone.
class RenderTextures {
 public:
  using SizeOf = std::function<glm::ivec2(RenderTextureId)>;

  // The target for `id` at its current size; nullptr if the id names nothing.
  RenderTarget* get(RenderTextureId id, const SizeOf& sizeOf);
  // The colour texture of `id` as drawn so far; 0 when it has not been made.
  GLuint texture(RenderTextureId id) const;
  void sweep(const SizeOf& sizeOf);

 private:
  struct Slot {
    RenderTextureId id;
    std::unique_ptr<RenderTarget> target;
  };
  std::vector<Slot> slots_;  // by id index
};

}  // namespace lamplight::gl
