#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace lamplight::gl {

// A linked vertex + fragment program. Shader sources start after the version line,
// which is supplied here, so the same text serves GL 3.3 and GLES 3.0.
class Program {
 public:
  // Throws std::runtime_error with the driver's log when a stage does not compile or link.
  Program(const char* name, const std::string& vertex, const std::string& fragment);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// The bytes of GL storage (buffers, textures, renderbuffers) the renderer holds now
// and at most, as it told them at each allocation: its own share of the GPU's memory
// (or of the process's, under a software driver), for the memory report.
int64_t storageBytes();
int64_t peakStorageBytes();
void addStorageBytes(int64_t bytes);

// A GL object name that is deleted with its owner, and the storage it holds.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  ~Name() {
    if (id_) Delete(id_);
    holds(0);
  }
  Name(Name&& other) noexcept : id_(other.id_), bytes_(other.bytes_) {
    other.id_ = 0;
    other.bytes_ = 0;
  }
  Name& operator=(Name&& other) noexcept {
    if (this != &other) {
      if (id_) Delete(id_);
      holds(0);
      id_ = other.id_;
      bytes_ = other.bytes_;
      other.id_ = 0;
      other.bytes_ = 0;
    }
    return *this;
  }
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // Called after each allocation of the object's storage (glBufferData, glTexImage2D, ...).
  void holds(size_t bytes) {
    addStorageBytes(static_cast<int64_t>(bytes) - static_cast<int64_t>(bytes_));
    bytes_ = bytes;
  }

 private:
  GLuint id_ = 0;
  size_t bytes_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteFramebuffer(GLuint id);
void deleteRenderbuffer(GLuint id);

using Buffer = Name<deleteBuffer>;
using VertexArray = Name<deleteVertexArray>;
using Texture = Name<deleteTexture>;
using Framebuffer = Name<deleteFramebuffer>;
using Renderbuffer = Name<deleteRenderbuffer>;

Buffer makeBuffer();
VertexArray makeVertexArray();
Texture makeTexture();
Framebuffer makeFramebuffer();
Renderbuffer makeRenderbuffer();

}  // namespace lamplight::gl
