#pragma once

#include "platform/render/detail/gl/GlProgram.h"

#include <glm/vec2.hpp>

namespace lamplight::gl {

// An offscreen colour + depth destination. With samples > 0 both are multisampled
// renderbuffers that must be resolved into a single-sampled destination; otherwise
// the colour is a texture the painter can show.
class RenderTarget {
 public:
  RenderTarget(glm::ivec2 size, int samples);

  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  GLuint framebuffer() const { return framebuffer_.get(); }
  GLuint texture() const { return texture_.get(); }

  // Copies the colour into `destination` (0 is the window), averaging the samples.
  void resolveInto(GLuint destination) const;

 private:
  glm::ivec2 size_;
  int samples_;
  Framebuffer framebuffer_;
  Texture texture_;
  Renderbuffer color_;
  Renderbuffer depth_;
};

// Depth only, compared in the shader for shadows.
class ShadowMap {
 public:
  explicit ShadowMap(int size);

  int size() const { return size_; }
  GLuint framebuffer() const { return framebuffer_.get(); }
  GLuint texture() const { return texture_.get(); }
  // Hard shadows read one texel; soft ones let the sampler blend four.
  void setFiltered(bool filtered);

 private:
  int size_;
  Framebuffer framebuffer_;
  Texture texture_;
};

}  // namespace lamplight::gl
