#pragma once

#include "platform/render/Environment.h"
#include "platform/render/detail/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

namespace lamplight::gl {

// The Skybox clear: a gradient from the horizon up to the zenith behind everything.
class SkyPass {
 public:
  SkyPass();
  // Fills the current viewport; the caller turns depth testing off.
  void draw(const glm::mat4& view, const glm::mat4& projection, const Environment& environment);

 private:
  Program program_;
  VertexArray vao_;  // empty: the triangle comes from the vertex index
  GLint inverse_ = -1, zenith_ = -1, horizon_ = -1;
};

}  // namespace lamplight::gl
