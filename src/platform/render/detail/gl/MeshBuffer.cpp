/*
 * Packs positions and normals into one vertex buffer and draws them with 32-bit indices. The
 * constructor records the layout in the vertex array, upload() refills both buffers, and draw()
 * needs only that vertex array and the index count.
 */
#include "platform/render/detail/gl/MeshBuffer.h"

namespace lamplight::gl {
namespace {

// Six floats make 24 bytes a vertex, with the normal starting at byte 12.
constexpr GLsizei kStride = 6 * sizeof(float);

// Grows the bound buffer when needed and writes `bytes` from its start.
void write(GLenum target, Buffer& buffer, size_t& capacity, size_t bytes, const void* data) {
  // Growing to 1000 bytes allocates 1500. Reallocation drops the old contents, which is fine
  // because the whole mesh is rewritten.
  if (bytes > capacity) {
    capacity = bytes + bytes / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    buffer.holds(capacity);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

MeshBuffer::MeshBuffer() : vao_(makeVertexArray()), vertices_(makeBuffer()), indices_(makeBuffer()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

void MeshBuffer::upload(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
                        std::span<const uint32_t> indices) {
  interleaved_.resize(positions.size() * 6);
  for (size_t i = 0; i < positions.size(); ++i) {
    // A vertex without a normal gets one pointing straight up.
    const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    float* v = &interleaved_[i * 6];
    v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
    v[3] = n.x, v[4] = n.y, v[5] = n.z;
  }
  // The index buffer binding comes with the vertex array, but the array buffer binding does not
  // and is set separately.
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  write(GL_ARRAY_BUFFER, vertices_, vertexCapacity_, interleaved_.size() * sizeof(float), interleaved_.data());
  write(GL_ELEMENT_ARRAY_BUFFER, indices_, indexCapacity_, indices.size_bytes(), indices.data());
  glBindVertexArray(0);
  // Leftover indices that make no full triangle are dropped, so 8 become 6.
  indexCount_ = static_cast<GLsizei>(indices.size() - indices.size() % 3);
}

void MeshBuffer::draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_.get());
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace lamplight::gl
