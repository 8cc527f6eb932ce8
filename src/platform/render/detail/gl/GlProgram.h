#pragma once

#include <epoxy/gl.h>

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

// A GL object name that is deleted with its owner.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  ~Name() {
    if (id_) Delete(id_);
  }
  Name(Name&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  Name& operator=(Name&& other) noexcept {
    if (this != &other) {
      if (id_) Delete(id_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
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
