#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/detail/gl/GlProgram.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace lamplight::gl {

// A mesh on the GPU: interleaved positions and normals, 32-bit indices.
class MeshBuffer {
 public:
  MeshBuffer();

  // Replaces the whole mesh. Buffers only grow, so a mesh rebuilt every frame at a
  // steady size reuses its storage.
  void upload(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
              std::span<const uint32_t> indices);

  void draw() const;
  GLsizei indexCount() const { return indexCount_; }

 private:
  VertexArray vao_;
  Buffer vertices_;
  Buffer indices_;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  GLsizei indexCount_ = 0;
  std::vector<float> interleaved_;
};

}  // namespace lamplight::gl
