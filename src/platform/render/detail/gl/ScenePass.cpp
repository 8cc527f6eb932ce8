/*
 * Draws flat-coloured meshes with two programs: a lit one for what a camera sees and a bare one
 * that fills a shadow map's depth. A frame with shadows needs drawDepth first, into the map's
 * framebuffer, because draw then samples that map through Lighting. Both walk a list of items,
 * fetch the mesh buffer from GpuMeshes and skip an item that has none. Values shared by the whole
 * list are set once before the loop, and those of a single item inside it.
 */
#include "platform/render/detail/gl/ScenePass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace lamplight::gl {
namespace {

// The world position is passed on because fog and the shadow lookup both work in world space. The
// normal is not normalised here: interpolation would change its length anyway, so the fragment
// shader does it.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Surfaces turned away from the light skip the shadow lookup, since they get no direct light.
// Points outside the shadow map count as lit. Soft mode averages nine lookups, so a point with
// three of them blocked gets 6/9 of the sunlight. Fog grows linearly: with start 10, end 50 and
// strength 0.8, a point 30 away is mixed 0.5 * 0.8 = 40% towards the fog colour. The lower bound
// of 0.001 avoids dividing by zero when start and end are equal.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec4 uFog;  // start, end, strength, on
uniform vec3 uFogColor;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft
uniform float uShadowTexel;
uniform float uShadowOffset;
uniform bool uUnlit;
out vec4 fragColor;

float sunlight(vec3 normal) {
  if (uShadowMode == 0) return 1.0;
  // Pushed out along the normal, so a surface does not shadow itself.
  vec4 p = uShadowMatrix * vec4(vWorld + normal * uShadowOffset, 1.0);
  vec3 s = p.xyz / p.w;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  s.z -= 0.0015;
  if (uShadowMode == 1) return texture(uShadowMap, s);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, s + vec3(float(x), float(y), 0.0) * uShadowTexel);
  return sum / 9.0;
}

void main() {
  // Seen from behind (a two-sided runtime mesh), the surface faces the other way.
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float facing = dot(n, uToLight);
  float direct = max(facing, 0.0) * (facing > 0.0 ? sunlight(n) : 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 color = uUnlit ? uColor.rgb : uColor.rgb * (ambient + uLight * direct);
  float distance = length(vWorld - uEye);
  float haze = uFog.w * uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, haze), uColor.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
uniform mat4 uModel;
void main() { gl_Position = uLightMatrix * uModel * vec4(aPosition, 1.0); }
)";

// The colour goes nowhere when the framebuffer has no colour buffer; only the depth of the
// fragment counts.
constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// Locations stay fixed once a program is linked, so they are looked up by name only here. A
// uniform renamed in a shader string has to be renamed here too.
ScenePass::ScenePass() : lit_("lit", kLitVertex, kLitFragment), depth_("shadow depth", kDepthVertex, kDepthFragment) {
  auto& u = litUniforms_;
  u.viewProjection = lit_.uniform("uViewProjection");
  u.model = lit_.uniform("uModel");
  u.normalMatrix = lit_.uniform("uNormalMatrix");
  u.color = lit_.uniform("uColor");
  u.toLight = lit_.uniform("uToLight");
  u.light = lit_.uniform("uLight");
  u.sky = lit_.uniform("uSky");
  u.ground = lit_.uniform("uGround");
  u.eye = lit_.uniform("uEye");
  u.fog = lit_.uniform("uFog");
  u.fogColor = lit_.uniform("uFogColor");
  u.shadowMap = lit_.uniform("uShadowMap");
  u.shadowMatrix = lit_.uniform("uShadowMatrix");
  u.shadowMode = lit_.uniform("uShadowMode");
  u.shadowTexel = lit_.uniform("uShadowTexel");
  u.shadowOffset = lit_.uniform("uShadowOffset");
  u.unlit = lit_.uniform("uUnlit");
  depthMatrix_ = depth_.uniform("uLightMatrix");
  depthModel_ = depth_.uniform("uModel");
}

void ScenePass::draw(std::span<const DrawItem* const> items, const glm::mat4& view, const glm::mat4& projection,
                     const glm::vec3& eye, const Lighting& lighting, GpuMeshes& gpu, const MeshLibrary& meshes) {
  if (items.empty()) return;
  const auto& u = litUniforms_;
  const Environment& env = lighting.environment;
  lit_.use();
  const glm::mat4 viewProjection = projection * view;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(u.toLight, 1, glm::value_ptr(lighting.toLight));
  glUniform3fv(u.light, 1, glm::value_ptr(lighting.light));
  const glm::vec3 sky = rgb(env.skyAmbient) * env.ambientIntensity;
  const glm::vec3 ground = rgb(env.groundAmbient) * env.ambientIntensity;
  glUniform3fv(u.sky, 1, glm::value_ptr(sky));
  glUniform3fv(u.ground, 1, glm::value_ptr(ground));
  glUniform3fv(u.eye, 1, glm::value_ptr(eye));
  // Packed in the order the shader unpacks: x start, y end, z strength, w on. A zero in w cancels
  // the haze whatever the other three hold.
  glUniform4f(u.fog, env.fogStart, env.fogEnd, env.fogMax, env.fog ? 1.0f : 0.0f);
  const glm::vec3 fogColor = rgb(lighting.fogColor);
  glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
  glUniform1i(u.shadowMap, 0);
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
  // Without a map the mode is 0 and the shader returns full sunlight before it samples anything,
  // so the shadow matrix, texel and offset do not matter then.
  glUniform1i(u.shadowMode, lighting.shadowMap == 0 ? 0 : lighting.softShadows ? 2 : 1);
  glUniform1f(u.shadowTexel, lighting.shadowTexel);
  glUniform1f(u.shadowOffset, lighting.shadowOffset);

  bool culling = true;
  glEnable(GL_CULL_FACE);
  for (const DrawItem* item : items) {
    const MeshBuffer* buffer = gpu.get(item->mesh, meshes);
    if (!buffer) continue;
    // Equal values mean that the current state is wrong for this item, as a double-sided one needs
    // culling off. GL is called only when the state has to flip, so runs of like items cost
    // nothing extra.
    if (item->doubleSided == culling) {
      culling = !item->doubleSided;
      culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    // A shape squashed flat along one axis (a scale tween passing 0) has no inverse;
    // its own matrix still says which way is out.
    const glm::mat3 linear(item->model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretched by 2 along
    // x, the normal (1, 1, 0) becomes (0.5, 1, 0). Its length does not matter, because the shader
    // normalises. The threshold is tiny because a determinant shrinks with the cube of the scale:
    // a uniform 0.001 gives 1e-9 and is still inverted.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item->model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // An item not marked transparent is written with alpha 1, whatever alpha its colour carries.
    glUniform4f(u.color, item->color.r, item->color.g, item->color.b, item->transparent ? item->color.a : 1.0f);
    glUniform1i(u.unlit, item->unlit ? 1 : 0);
    buffer->draw();
  }
  // The last item may have been double-sided, so culling is put back on for whatever draws next.
  glEnable(GL_CULL_FACE);
}

// The caller binds the framebuffer and sets the viewport. Culling is left as it was found,
// whatever an item's doubleSided says, and every item passed in with a mesh buffer is drawn,
// transparent or not.
void ScenePass::drawDepth(std::span<const DrawItem* const> items, const glm::mat4& lightMatrix, GpuMeshes& gpu,
                          const MeshLibrary& meshes) {
  depth_.use();
  glUniformMatrix4fv(depthMatrix_, 1, GL_FALSE, glm::value_ptr(lightMatrix));
  for (const DrawItem* item : items) {
    const MeshBuffer* buffer = gpu.get(item->mesh, meshes);
    if (!buffer) continue;
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(item->model));
    buffer->draw();
  }
}

}  // namespace lamplight::gl
