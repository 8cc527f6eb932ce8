#pragma once

#include "platform/render/PainterAtlas.h"
#include "platform/render/PainterGeometry.h"
#include "platform/render/detail/gl/GlProgram.h"

#include <glm/vec2.hpp>

#include <functional>

namespace lamplight::gl {

// Draws what the painter recorded over the whole bound framebuffer.
class PainterPass {
 public:
  using TextureOf = std::function<GLuint(RenderTextureId)>;

  PainterPass();

  void draw(const PainterGeometry& geometry, PainterAtlas& atlas, glm::ivec2 screen, const TextureOf& textureOf);

 private:
  void syncAtlas(PainterAtlas& atlas);
  void growIndices(size_t quads);

  Program program_;
  VertexArray vao_;
  Buffer vertices_;
  Buffer indices_;
  size_t indexedQuads_ = 0;
  Texture atlas_;
  uint64_t atlasRevision_ = UINT64_MAX;
  glm::ivec2 atlasSize_{0};
  Texture white_;  // stands in for a missing image
  GLint screen_ = -1, atlasSizeUniform_ = -1, atlasSampler_ = -1, imageSampler_ = -1;
};

}  // namespace lamplight::gl
