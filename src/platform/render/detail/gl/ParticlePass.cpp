/*
 * Draws particles as soft round dots that face the camera, all effects in one instanced call. Each
 * draw gathers the live particles into a staging list, copies it to the instance buffer and lets
 * the vertex shader spread each entry into a quad. Particles keep the order of the effects and of
 * their lists, with no sorting by depth. Blending and depth state come from the caller.
 */
#include "platform/render/detail/gl/ParticlePass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lamplight::gl {
namespace {

// The corners come from the vertex number, so no corner buffer is needed: 0 to 3 give (-1, -1),
// (1, -1), (-1, 1) and (1, 1). The size is a full width, so half of it is applied each way and a
// size of 2 reaches 1 unit from the centre.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 aCentre;  // xyz, size across
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vec3 world = aCentre.xyz + (uRight * corner.x + uUp * corner.y) * (aCentre.w * 0.5);
  vCorner = corner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The distance is 0 at the centre and 1 at the middle of each side. Up to 0.55 the dot has its
// full alpha, then it fades to nothing at 1; the quad's corners, at about 1.41, are discarded.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float soft = 1.0 - smoothstep(0.55, 1.0, r);
  if (soft <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// Red goes in the lowest byte, which on a little-endian machine gives the r, g, b, a byte order
// the attribute reads. Clamping keeps a bright channel from spilling into its neighbour. Colour
// (1, 0.5, 0, 1) packs to 0xff0080ff.
uint32_t pack(const Color& c) {
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

ParticlePass::ParticlePass() : program_("particles", kVertex, kFragment), vao_(makeVertexArray()), instances_(makeBuffer()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
  // A divisor of 1 moves to the next entry once per particle, so all four corners read the same
  // centre and colour.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  viewProjection_ = program_.uniform("uViewProjection");
  right_ = program_.uniform("uRight");
  up_ = program_.uniform("uUp");
}

void ParticlePass::draw(std::span<const ParticleSimulation* const> effects, const glm::mat4& view,
                        const glm::mat4& projection) {
  // Clearing keeps the vector's memory, so a steady particle count does not allocate again.
  staging_.clear();
  for (const ParticleSimulation* effect : effects)
    for (const Particle& p : effect->particles())
      staging_.push_back({p.position.x, p.position.y, p.position.z, effect->sizeOf(p), pack(effect->colorOf(p))});
  if (staging_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const size_t bytes = staging_.size() * sizeof(Instance);
  // Growing reserves half as much again, so a slowly rising count does not reallocate every frame.
  if (bytes > capacity_) {
    capacity_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    instances_.holds(capacity_);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

  program_.use();
  const glm::mat4 viewProjection = projection * view;
  // The rows of the view's rotation are the camera's right and up in the world.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  // glm indexes by column first, so a row is gathered across three columns.
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(right_, 1, glm::value_ptr(right));
  glUniform3fv(up_, 1, glm::value_ptr(up));
  // With culling off, a quad shows whichever way its corners wind on screen. It is switched back
  // on after the draw for the passes that follow.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_.get());
  // Four strip vertices make the two triangles of each particle's quad.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(staging_.size()));
  glEnable(GL_CULL_FACE);
}

}  // namespace lamplight::gl
