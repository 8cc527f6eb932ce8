#pragma once

#include "platform/render/Particles.h"
#include "platform/render/detail/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

#include <span>
#include <vector>

namespace lamplight::gl {

// Particles as soft round sprites facing the camera, one instanced draw per camera.
class ParticlePass {
 public:
  ParticlePass();

  // Blended over the bound framebuffer; the caller sets depth test without writes.
  void draw(std::span<const ParticleSimulation* const> effects, const glm::mat4& view, const glm::mat4& projection);

 private:
  struct Instance {
    float x, y, z, size;
    uint32_t color;
  };
  Program program_;
  VertexArray vao_;
  Buffer instances_;
  size_t capacity_ = 0;
  std::vector<Instance> staging_;
  GLint viewProjection_ = -1, right_ = -1, up_ = -1;
};

}  // namespace lamplight::gl
