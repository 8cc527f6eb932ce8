/*
 * Paints a sky gradient over the viewport with a single oversized triangle. The vertex shader
 * makes its corners from the vertex index, and the fragment shader turns each pixel back into a
 * view direction and picks a colour by how far that points up.
 */
#include "platform/render/detail/gl/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace lamplight::gl {
namespace {

// The corners are (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole -1 to 1 square
// with no seam across it.
constexpr const char* kVertex = R"(
out vec2 vNdc;
void main() {
  vNdc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// The exponent below 1 makes the zenith colour take over early: at up = 0.5 the mix is already
// about 68% zenith. Below the horizon the colour darkens to 82%, reached at up = -1/3.
constexpr const char* kFragment = R"(
in vec2 vNdc;
uniform mat4 uInverse;  // clip to direction, without translation
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 far = uInverse * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float up = clamp(dir.y, -1.0, 1.0);
  vec3 above = mix(uHorizon, uZenith, pow(max(up, 0.0), 0.55));
  vec3 below = uHorizon * mix(1.0, 0.82, clamp(-up * 3.0, 0.0, 1.0));
  fragColor = vec4(up >= 0.0 ? above : below, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_("sky", kVertex, kFragment), vao_(makeVertexArray()) {
  inverse_ = program_.uniform("uInverse");
  zenith_ = program_.uniform("uZenith");
  horizon_ = program_.uniform("uHorizon");
}

void SkyPass::draw(const glm::mat4& view, const glm::mat4& projection, const Environment& environment) {
  // Dropping the translation keeps the sky centred on the camera however far it moves.
  const glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
  const glm::mat4 inverse = glm::inverse(projection * rotationOnly);
  program_.use();
  glUniformMatrix4fv(inverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  const Color& z = environment.skyZenith;
  const Color& h = environment.skyHorizon;
  glUniform3f(zenith_, z.r, z.g, z.b);
  glUniform3f(horizon_, h.r, h.g, h.b);
  glDisable(GL_CULL_FACE);
  // A core profile refuses to draw without a bound vertex array, even when no attributes are read.
  glBindVertexArray(vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
}

}  // namespace lamplight::gl
