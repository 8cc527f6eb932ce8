/*
 * Renders a frame in a fixed order: the shadow map, then the cameras in frame order into the
 * window or their render textures, then the 2D overlay over the window. Lighting is prepared once
 * and copied for each camera, which adds its own fog colour. GL state carries over from pass to
 * pass, so each pass sets the bindings, viewport and masks it depends on. The item lists are
 * members to reuse their storage and hold pointers into the input, valid for the current draw.
 */
#include "platform/render/detail/gl/Backend.h"

#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/Projection.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight::gl {
namespace {

// Depth in front of and behind the shadowed area that still casts into it, so tall
// things outside the camera's reach throw their shadows in.
constexpr float kShadowDepthMargin = 60.0f;

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

glm::vec3 forwardOf(const CameraView& camera) { return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

// The camera shadows are fitted around: the first one covering most of the window.
const CameraView* shadowFocus(const RenderFrame& frame) {
  // A viewport of half the width and half the height just qualifies. If no camera does, the first
  // one is used, even if it draws into a texture; null means that there are no cameras.
  for (const CameraView& camera : frame.cameras)
    if (!camera.target && camera.viewport.width * camera.viewport.height >= 0.25f) return &camera;
  return frame.cameras.empty() ? nullptr : &frame.cameras.front();
}

}  // namespace

Backend::Backend() = default;

void Backend::draw(const FrameInput& input) {
  meshes_.sweep(input.meshes);
  renderTextures_.sweep(input.renderTextureSize);
  // The view matrix mirrors z, which is why the front is clockwise here and not GL's default.
  glFrontFace(GL_CW);  // triangles face the side they wind clockwise towards, as meshes are built
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Alpha is blended with a source factor of one so that coverage builds up in render textures:
  // 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const Lighting lighting = prepareLighting(input);
  const GLuint window = windowFramebuffer(input);
  // Parts of the window no camera covers read as black, not as last frame.
  glBindFramebuffer(GL_FRAMEBUFFER, window);
  glViewport(0, 0, input.windowSize.x, input.windowSize.y);
  // glClear obeys both the scissor box and the depth mask, so either one left over from earlier
  // drawing would make the clear incomplete.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  for (const CameraView& camera : input.frame.cameras) {
    Destination destination{window, input.windowSize};
    if (camera.target) {
      RenderTarget* target = renderTextures_.get(camera.target, input.renderTextureSize);
      // Without a usable target the camera is skipped; it must not fall back to drawing over the
      // window.
      if (!target) continue;
      destination = {target->framebuffer(), target->size()};
    }
    drawCamera(input, camera, destination, lighting);
  }
  // Resolved after the last camera and before the overlay, which goes straight into framebuffer 0
  // and would otherwise be overwritten.
  if (multisampled_ && window == multisampled_->framebuffer()) multisampled_->resolveInto(0);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, input.windowSize.x, input.windowSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  painter_.draw(input.overlay, input.atlas, input.windowSize,
                [this](RenderTextureId id) { return renderTextures_.texture(id); });
  glDisable(GL_BLEND);
}

Lighting Backend::prepareLighting(const FrameInput& input) {
  Lighting lighting;
  lighting.environment = input.environment;
  if (!input.frame.light) return lighting;
  const LightView& light = *input.frame.light;
  const float length = glm::length(light.direction);
  // A direction too short to normalise counts as light from straight above.
  const glm::vec3 direction = length > 1e-6f ? light.direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
  lighting.toLight = -direction;
  lighting.light = rgb(light.color) * light.intensity;
  const CameraView* focus = shadowFocus(input.frame);
  // If any of these conditions fails, the shadow fields of lighting keep their defaults.
  if (focus && light.shadows && input.quality.shadows && input.quality.shadowMapSize > 0)
    drawShadowMap(input, *focus, {direction, light.color, light.intensity, true}, lighting);
  return lighting;
}

void Backend::drawShadowMap(const FrameInput& input, const CameraView& focus, const LightView& light,
                            Lighting& lighting) {
  const int size = input.quality.shadowMapSize;
  // Rebuilt when the size setting changes, otherwise reused from frame to frame.
  if (!shadowMap_ || shadowMap_->size() != size) shadowMap_ = std::make_unique<ShadowMap>(size);
  shadowMap_->setFiltered(input.quality.softShadows);

  // A square around the half of the shadow distance in front of the camera, moved in
  // whole texels so shadow edges stand still while the camera moves.
  const float half = input.quality.shadowDistance * 0.5f;
  const glm::vec3 centre = focus.position + forwardOf(focus) * half;
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light uses
  // z instead.
  const glm::vec3 up = std::abs(light.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looking from the origin makes this a pure rotation. If it followed the camera, the texel grid
  // would move along and the snapping below would achieve nothing.
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), light.direction, up);
  glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * half / float(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float depth = half + kShadowDepthMargin;
  // The light looks down -z, so the centre lies at distance -c.z. The near plane may be negative,
  // which an orthographic projection allows.
  const glm::mat4 projection = glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - depth, -c.z + depth);
  const glm::mat4 lightMatrix = projection * lightView;

  // Chosen by the light's volume and not the camera's, so things out of view can still throw
  // shadows into it.
  casters_.clear();
  const Frustum volume(lightMatrix);
  for (const DrawItem& item : input.frame.items)
    if (item.castShadows && !item.transparent && volume.mayContain(item.center, item.radius)) casters_.push_back(&item);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->framebuffer());
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces, so open shapes such as planes cast too; the offset keeps lit faces
  // from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  scene_.drawDepth(casters_, lightMatrix, meshes_, input.meshes);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);

  // Maps clip coordinates from -1..1 to the 0..1 of a texture lookup; the scale applies first, so
  // -1 becomes 0 and 1 stays 1.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  lighting.shadowMap = shadowMap_->texture();
  lighting.shadowMatrix = toTexture * lightMatrix;
  lighting.shadowTexel = 1.0f / float(size);
  // In world units, unlike shadowTexel, which is a fraction of the texture.
  lighting.shadowOffset = texel * 1.5f;
  lighting.softShadows = input.quality.softShadows;
}

GLuint Backend::windowFramebuffer(const FrameInput& input) {
  const int samples = input.quality.msaaSamples;
  if (samples <= 0) {
    multisampled_.reset();
    return 0;
  }
  // A window resize or a new sample count needs new storage. With multisampling off the target is
  // freed above, and the cameras draw straight into framebuffer 0.
  if (!multisampled_ || multisampled_->size() != input.windowSize || multisampled_->samples() != samples)
    multisampled_ = std::make_unique<RenderTarget>(input.windowSize, samples);
  return multisampled_->framebuffer();
}

void Backend::drawCamera(const FrameInput& input, const CameraView& camera, const Destination& destination,
                         const Lighting& lighting) {
  const glm::vec4 pixels = viewportPixels(camera, destination.size);
  // GL counts viewport rows from the bottom.
  const int x = static_cast<int>(std::lround(pixels.x));
  // Edges are rounded, not widths, so neighbouring viewports meet exactly: a 1281 pixel window
  // split in half gives 0 to 641 and 641 to 1281.
  const int width = static_cast<int>(std::lround(pixels.x + pixels.z)) - x;
  const int top = static_cast<int>(std::lround(pixels.y));
  const int height = static_cast<int>(std::lround(pixels.y + pixels.w)) - top;
  if (width <= 0 || height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
  glViewport(x, destination.size.y - top - height, width, height);
  glScissor(x, destination.size.y - top - height, width, height);
  // The scissor confines the clears below to this camera's rectangle; the viewport alone does not
  // limit glClear.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  const glm::mat4 view = viewMatrix(camera);
  const glm::mat4 projection = projectionMatrix(camera, float(width) / float(height));
  Lighting lit = lighting;
  // Distant things fade into the clear colour, or into the sky's horizon in the other modes.
  lit.fogColor = camera.clear == CameraClearFlags::SolidColor ? camera.clearColor : input.environment.skyHorizon;
  switch (camera.clear) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_DEPTH_TEST);
      sky_.draw(view, projection, input.environment);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    // Depth from earlier cameras stays and can still hide what this one draws.
    case CameraClearFlags::Nothing: break;
  }

  const Frustum frustum(projection * view);
  opaque_.clear();
  transparent_.clear();
  for (const DrawItem& item : input.frame.items)
    if (sees(camera, item.layer) && frustum.mayContain(item.center, item.radius))
      (item.transparent ? transparent_ : opaque_).push_back(&item);
  const auto farther = [&](const DrawItem* a, const DrawItem* b) {
    return glm::distance(a->center, camera.position) > glm::distance(b->center, camera.position);
  };
  // Blending needs the farthest first. The stable sort keeps items at equal distance in frame
  // order, so they don't swap places between frames.
  std::stable_sort(transparent_.begin(), transparent_.end(), farther);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  scene_.draw(opaque_, view, projection, camera.position, lit, meshes_, input.meshes);
  glEnable(GL_BLEND);
  // Transparent items and particles are still hidden by opaque ones but write no depth, so they
  // don't cut holes into each other. Writing is switched back on afterwards, as later depth clears
  // depend on it.
  glDepthMask(GL_FALSE);
  scene_.draw(transparent_, view, projection, camera.position, lit, meshes_, input.meshes);
  effects_.clear();
  for (const ParticleDraw& effect : input.frame.particles)
    if (sees(camera, effect.layer)) effects_.push_back(effect.simulation);
  particles_.draw(effects_, view, projection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace lamplight::gl
