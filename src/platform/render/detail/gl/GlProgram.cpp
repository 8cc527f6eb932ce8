/*
 * Builds GL programs from shader text and gives GL object names an owner that deletes them. A
 * Program compiles its two stages, links them and drops the stage objects, throwing with the
 * driver's log on failure. The make functions generate a name and wrap it in a Name, whose
 * destructor calls the matching delete function here. Name::holds feeds each change of an object's
 * size into the shared byte counters. A GL context must be current for everything except those
 * counters.
 */
#include "platform/render/detail/gl/GlProgram.h"

#include <atomic>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lamplight::gl {
namespace {

// One source for both contexts: GLSL 3.30 accepts the ES precision statements and
// ignores them, and GLSL ES 3.00 needs them.
const char* prelude() {
  // The version directive has to come before any other shader text, so it sits here and not in the
  // pass sources.
  return epoxy_is_desktop_gl() ? "#version 330 core\nprecision highp float;\nprecision highp int;\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// The reported length counts the terminating zero and is 0 when there is no log. The minimum of
// one zeroed char turns that case into an empty string.
std::string infoLog(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  program ? glGetProgramInfoLog(id, length, nullptr, text.data()) : glGetShaderInfoLog(id, length, nullptr, text.data());
  return text.data();
}

// The caller owns the returned shader. On failure nothing is left to free, as the shader is
// deleted before the throw.
GLuint compile(const char* name, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings in order. Null lengths mean that both are zero-terminated.
  const char* parts[] = {prelude(), source.c_str()};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is copied out before the delete.
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

// A constructor that throws never gets its destructor run, so each failure path deletes by hand
// what exists so far.
Program::Program(const char* name, const std::string& vertex, const std::string& fragment) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    // The vertex stage has already compiled and nothing else owns it yet.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only flags it. GL frees it once the program that holds it goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error(std::string(name) + " program: " + log);
  }
}

Program::~Program() { glDeleteProgram(id_); }

namespace {
// The renderer runs on one thread; atomics only keep a reader elsewhere honest.
std::atomic<int64_t> storage{0}, peakStorage{0};
}  // namespace

int64_t storageBytes() { return storage.load(std::memory_order_relaxed); }
int64_t peakStorageBytes() { return peakStorage.load(std::memory_order_relaxed); }

// Takes a signed change, so a release passes a negative number. From 100, adding 50 gives 150 and
// a peak of 150; adding -80 then gives 70 and leaves the peak alone.
void addStorageBytes(int64_t bytes) {
  const int64_t now = storage.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  if (now > peakStorage.load(std::memory_order_relaxed)) peakStorage.store(now, std::memory_order_relaxed);
}

// These fold GL's count-and-pointer calls into the one-argument form that Name takes as its Delete
// parameter.
void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void deleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }

// Only a name is made here. The owner counts zero bytes until holds() is called after an
// allocation.
Buffer makeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
VertexArray makeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
Texture makeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}
Framebuffer makeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return Framebuffer(id);
}
Renderbuffer makeRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return Renderbuffer(id);
}

}  // namespace lamplight::gl
